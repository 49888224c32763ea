#pragma once

namespace zv::relvendas {

// The menu items of the entries and outgoing summaries.
void registraTelasResumos();

} // namespace zv::relvendas
