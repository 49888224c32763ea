#pragma once
#include "people/filiais/TrocaClientes.h"
#include "dialogs/filiais/TrocaFiliais.h"

#include <QListWidget>
#include <QTableWidget>
#include <memory>

class TGrupoOpcoes;

namespace zv::cadastros::filiais {

// The branch exchange's base screen and file format sit below the product and people registries.
using namespace zv::filiais;

// "Exportação/Importação de clientes entre Filiais": customers changed or created in a period are
// exported to a branch exchange file; at another branch the file is compared with the local
// customers and imported. Export asks right 11 "V"; import asks right 11 "N" and "A".
class TfrmCriarArquivosImportacaoCliente : public TTrocaFiliais {
    Q_OBJECT
public:
    explicit TfrmCriarArquivosImportacaoCliente(QWidget* parent = nullptr);

protected:
    void pesquisar() override;
    void btnExportarClick() override;
    void btnValidarComparacaoClick() override;
    void btnImportarClick() override;

    ChaveCliente chaveEscolhida() const;

    QListWidget* chklstbxClientes = nullptr;
    TGrupoOpcoes* rgProduto = nullptr;
    QTableWidget* sgCliente = nullptr;
    // The customer codes already in the grid during the current comparison.
    std::shared_ptr<ComparacaoClientes> listaCliente;
};

} // namespace zv::cadastros::filiais
