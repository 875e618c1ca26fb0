#pragma once
// Creation of the program's forms in their fixed order, and their release in reverse order.

// Creates Form1 (whose FormCreate runs before any other form exists), then the other forms and the
// data module, each assigned to its global pointer as soon as it exists.
void CreateForms();
// Destroys every form created by CreateForms, in reverse order, and clears the pointers.
void DestroyForms();
