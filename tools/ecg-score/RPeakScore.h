#pragma once
// ecg-score's R-peak mode: the event map's R-peak pass and the beat delineation's own detector on
// the first ECG channel, each scored beat by beat against the reference beats.
//
//   ecg-score --rpeak RECORD                        RECORD is the path without ".hea"
//   ecg-score --rpeak FOLDER                        ECG11.dat and reference.txt of the folder
//   ecg-score --rpeak --channel ECG11.dat --reference FILE
// Options: --misses lists the missed and false beats of the R-peak pass; --require-qrs P exits with
// status 1 when the pass's QRS Se or +P is below P percent.
namespace zeph::scoring {

// True when "--rpeak" is among the arguments.
bool WantsRPeakMode(int argc, char** argv);
int RunRPeakMode(int argc, char** argv);

}  // namespace zeph::scoring
