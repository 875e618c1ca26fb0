// The analysis printouts of the diagrams ("Print", run by "SetUp"): the printer's metrics are taken
// for them; the pages themselves belong to the diagrams and are printed from here once they exist.
#include "ecganalysis/PrintReport.h"

void TForm6::BitBtn2Click() { SetupPrinterMetrics(); }
