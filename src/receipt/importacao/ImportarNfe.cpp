#include "receipt/importacao/ImportarNfe.h"
#include "receipt/codfornecedor/CodFornecedor.h"
#include "receipt/entrada/MoEntrada.h"

namespace zv::recebimento {

void ImportarNfe(TfrmCodFornecedor& form, TFrmEntradas& entrada)
{
    Q_UNUSED(form);
    Q_UNUSED(entrada);
}

} // namespace zv::recebimento
