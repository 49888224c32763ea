#pragma once
#include "frame/forms/TelaMdi.h"

#include <functional>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;
class TGrupoOpcoes;

namespace zv::precos {

// "Atualização do cadastro de produto": creates and updates products from a file Produtos.txt
// (ImportaProdutos), with the defaults for what a new product's line does not name.
class TFrmAtualizaProd : public TTelaMdi {
    Q_OBJECT
public:
    explicit TFrmAtualizaProd(QWidget* parent = nullptr);

    void BtnArquivoClick();
    void BtnAtualizarClick();

    // The open dialog (tests answer it): the chosen path, empty when cancelled.
    using EscolheArquivo = std::function<QString(QWidget* pai, const QString& inicial)>;
    static EscolheArquivo& escolheArquivo();

    QLineEdit* EdtArquivo;
    QPushButton* BtnArquivo;
    TGrupoOpcoes* RgAtualizar;
    QComboBox* CbxGrupo;
    QLineEdit* EdtCdGrupo;
    QComboBox* CbxFabricante;
    QLineEdit* EdtCdFabricante;
    QComboBox* CbxFornecedor;
    QLineEdit* EdtCdFornecedor;
    QComboBox* CbxSubGrupo;
    QLineEdit* EdtCdSubGrupo;
    QLineEdit* EdtAliquota;
    QCheckBox* ChkImpostosCompra;
    QPushButton* BtnAtualizar;
    QPushButton* BtnSair;
    QProgressBar* ProgressBar1;
};

} // namespace zv::precos
