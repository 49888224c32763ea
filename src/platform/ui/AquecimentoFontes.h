#pragma once

// The fonts of the first window are looked up on a thread of their own while the start-up does its
// other work (the database connection, the settings read): the first text a window measures fills
// the font database (the system's font configuration and the list of installed fonts), once per
// process; that database is safe to use from any thread, so the window finds it ready.
namespace zv::fontes {

// Starts the lookup (once per process; later calls do nothing). Needs the application object.
void aquece();
// Waits for the lookup to end: called before the application object goes away.
void espera();

} // namespace zv::fontes
