/*
 * Holds the one usage text for ecg-score. RPeakScore's parser passes it to tools::CommandLine
 * together with the program name, so the beat-scoring mode and the --rpeak mode share a single
 * text.
 */
#pragma once
// ecg-score's usage text, for both of its modes.
namespace zeph::scoring {

// The first usage line is the beat-scoring mode. The second is the --rpeak mode, which takes
// exactly the options that RPeakScore's parser declares: --channel, --reference, --misses and
// --require-qrs. An option added to that parser belongs in this text as well. The 7.8 ms per
// sample is 1000 ms / 128 samples = 7.8125 ms.
inline constexpr const char* kEcgScoreUsage =
    "usage: ecg-score RECORD | FOLDER | --channels ECG11.dat ECG21.dat [--reference FILE] [options]\n"
    "       ecg-score --rpeak RECORD | FOLDER | --channel ECG11.dat --reference FILE [--misses]\n"
    "                 [--require-qrs PERCENT]\n"
    "Runs the ECG analysis on a record and scores its beats against the reference beats (QRS, VEB and\n"
    "SVEB sensitivity and positive predictivity; pm_se: paced beats '/' found as pacemaker beats, pm_ppv:\n"
    "pacemaker beats on a paced or paced-fusion beat 'f', pm_det: all pacemaker beats; rr_max_ms: the\n"
    "longest interval between beats at 7.8 ms a sample, rr_over_1500ms: the intervals over 1.5 s).\n"
    "  RECORD                an MIT-BIH record: its path without \".hea\"\n"
    "  FOLDER                a folder of channel files: ECG11.dat, ECG21.dat and reference.txt\n"
    "  --channels A B        the two channel files; --reference FILE gives their reference beats\n"
    "                        (\"position symbol\" per line)\n"
    "  --pacemaker           analyse as a pacemaker patient\n"
    "  --fusion              make every fourth paced beat '/' a fusion beat first: its complex in the\n"
    "                        first channel scaled to a fifth, a one-sample spike of 20 units on it\n"
    "  --weak-fusion SEED    make the same paced beats weak fusion beats in both channels: a tenth to\n"
    "                        three tenths of their height, starting up to 12 samples early, spread over\n"
    "                        up to 2 samples either side (drawn from SEED), the spike on them\n"
    "  --no-capture UNITS    take the complex of the same paced beats out of both channels, leaving a\n"
    "                        one-sample spike of UNITS in the first; those beats leave the reference and\n"
    "                        a second line counts the spikes with a beat within 150 ms\n"
    "  --sve N               SVES prematurity limit in percent (65)\n"
    "  --misses              list missed and false beats with their times\n"
    "  --beats FILE|-        write the detected beats, \"position code\" per line\n"
    "  --marks FILE          write the mark stream\n"
    "  --write-channels DIR  write the converted channel files and the reference list of a RECORD\n"
    "  --require-qrs P       exit with status 1 when QRS Se or +P is below P percent\n"
    "  --require-veb P       exit with status 1 when VEB Se or +P is below P percent (or there is no VEB)\n"
    "  --rpeak               score the main window's R-peak pass and the beat delineation's detector on\n"
    "                        the first channel instead; --channel names that channel's file\n"
    "  --help                this text\n";

}  // namespace zeph::scoring
