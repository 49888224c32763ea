#pragma once

namespace zv::fiscal {

// The tax registry screens under "Cadastros" > "Parametros".
void registraRegistros();

} // namespace zv::fiscal
