#pragma once
#include "dialogs/filiais/TrocaFiliais.h"
#include "products/filiais/TrocaProdutos.h"

#include <QListWidget>
#include <QTableWidget>

class TGrupoOpcoes;

namespace zv::cadprodutos::filiais {

// The branch exchange's base screen and file format sit below the product and people registries.
using namespace zv::filiais;

// "Exportação/Importação de produtos entre Filiais": exports the ticked products into a branch
// exchange file; at the other branch compares the file with the local registry and imports it.
// Export asks right 19 "V"; the import asks 19 "N" and "A" before it starts.
class TfrmCriarArquivosImportacao : public TTrocaFiliais {
    Q_OBJECT
public:
    explicit TfrmCriarArquivosImportacao(QWidget* parent = nullptr);

protected:
    void pesquisar() override;
    void btnExportarClick() override;
    void btnValidarComparacaoClick() override;
    void btnImportarClick() override;
    // The matching keys as the radio groups stand.
    ChavesComparacao chaves() const;

    QListWidget* chklstbxProdutos = nullptr;
    TGrupoOpcoes* rgProduto = nullptr;
    TGrupoOpcoes* rgGrupo = nullptr;
    TGrupoOpcoes* rgSubGrupo = nullptr;
    TGrupoOpcoes* rgFornecedor = nullptr;
    TGrupoOpcoes* rgFabricante = nullptr;
    TGrupoOpcoes* rgNCM = nullptr;
    QTableWidget* sgProduto = nullptr;
    QTableWidget* sgGrupo = nullptr;
    QTableWidget* sgSubGrupo = nullptr;
    QTableWidget* sgFornecedor = nullptr;
    QTableWidget* sgFabricante = nullptr;
    QTableWidget* sgNCM = nullptr;
};

} // namespace zv::cadprodutos::filiais
