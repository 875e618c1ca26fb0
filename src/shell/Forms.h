#pragma once
// Creation of the program's forms in their fixed order, their release in reverse order, and the run
// of the program.
#include "shell/core/StartOptions.h"

#include <functional>

// Told the name of each form's global pointer as soon as that form exists.
using FormCreated = std::function<void(const char* pointerName)>;

// Creates Form1 (whose FormCreate runs before any other form exists), then the other forms and the
// data module, each assigned to its global pointer as soon as it exists.
void CreateForms(const FormCreated& created = {});
// Destroys every form that exists, in reverse order of creation, and clears the pointers.
void DestroyForms();

// Opens the study the command line named, once the forms exist (nothing when it named none).
void OpenStartStudy(const zeph::shell::StartOptions& options);

// Creates the forms, shows the main window maximised and runs the event loop until the main window
// closes; a termination signal closes the main window. An exception that escapes creation or the
// loop is shown; the program then ends with 0.
int RunApplication(const std::function<void()>& createForms);
