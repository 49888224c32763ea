#pragma once

class TFrmEntradas;

namespace zv::recebimento {

class TfrmCodFornecedor;

// The mapping form's button "Importar produtos vinculados / Sair": copies the invoice header and
// every mapped item of `form` into the receipt screen `entrada`, as if typed. The form closes
// after it returns, also when it throws.
void ImportarNfe(TfrmCodFornecedor& form, TFrmEntradas& entrada);

} // namespace zv::recebimento
