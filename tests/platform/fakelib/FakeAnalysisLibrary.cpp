// A stand-in for the closed analysis library: it exports the library's two entry points with the C
// calling convention and counts the calls, so tests can load it and call through.
extern "C" {

static int initPatientCalls = 0;
static const void* lastParameters = nullptr;

__attribute__((visibility("default"))) void _InitPatient(const void* parameters) {
  ++initPatientCalls;
  lastParameters = parameters;
}

__attribute__((visibility("default"))) void _ShowForm(const void*) {}

__attribute__((visibility("default"))) int FakeInitPatientCalls() { return initPatientCalls; }

__attribute__((visibility("default"))) const void* FakeLastParameters() { return lastParameters; }
}
