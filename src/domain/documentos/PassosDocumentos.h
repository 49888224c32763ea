#pragma once

namespace zv::dominio {

// The upgrade steps of the shared documents' tables (once, at start-up and in the tests that need
// them).
void registraPassosDocumentos();

} // namespace zv::dominio
