#pragma once

// The fonts of the first window are looked up on threads of their own while the start-up does its
// other work: the first text a window measures fills the font database (the system's font
// configuration and the list of installed fonts), once per process; that database is safe to use from
// any thread, so the window finds it ready.
namespace zv::fontes {

// Reads the system's font configuration (fontconfig's files and caches, the slowest part of the
// lookup), before the application object exists: it runs while the application connects to the
// window system. Does nothing where Qt finds its fonts without fontconfig.
void preparaConfiguracao();
// Starts the lookup (once per process; later calls do nothing). Needs the application object.
void aquece();
// Waits for both to end: called before the application object goes away.
void espera();

} // namespace zv::fontes
