/*
 * Each limit of 0 or below is replaced with the dialog's starting value; limits already set pass
 * through unchanged.
 */
#include "ecganalysis/engine/ArrhythmiaLimits.h"

namespace zeph::ecganalysis {

ArrhythmiaLimits UnsetLimitsDefaulted(ArrhythmiaLimits limits) {
  if (limits.sveLimit <= 0) limits.sveLimit = kDialogLimits.sveLimit;
  if (limits.tachycardiaLimit <= 0) limits.tachycardiaLimit = kDialogLimits.tachycardiaLimit;
  if (limits.bradycardiaLimit <= 0) limits.bradycardiaLimit = kDialogLimits.bradycardiaLimit;
  // Written as !(x > 0), so a NaN pause limit, which fails every comparison, is replaced too.
  if (!(limits.pauseLimit > 0)) limits.pauseLimit = kDialogLimits.pauseLimit;
  return limits;
}

}  // namespace zeph::ecganalysis
