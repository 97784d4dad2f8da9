#pragma once
// Placeholder: the main window is being written.
