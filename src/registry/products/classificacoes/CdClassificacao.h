#pragma once
#include <QPushButton>
#include <functional>
#include "platform/db/CopiaRegistro.h"
#include "frame/forms/MdCadastro.h"
#include "products/classificacoes/RegistroClassificacao.h"

#include <QString>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

namespace zv::cadprodutos {

// "Cadastro de classificação fiscal (NCM)": the registry of ClFiscal (tag 112), with the CST rules
// of PIS and COFINS, the CEST look-up ("*" in the CEST code) and the report of the NCMs in use.
class TFrmCdClassificacao : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmCdClassificacao(QWidget* parent = nullptr);

    QLabel* LblListados;
    QLineEdit* EdtCdClas;
    QLineEdit* EdtCodigo;
    QLineEdit* EdtDescricao;
    QLineEdit* edtTaxa;
    QLineEdit* EdtPIS;
    QLineEdit* EdtCOFINS;
    QComboBox* CbxPis;
    QComboBox* CbxCofins;
    QLineEdit* EdtEX_IPI;
    QPlainTextEdit* MemoAdic;
    QLineEdit* edtIdDest;
    QLineEdit* edtCEST;
    QLineEdit* EdtCodReceita;
    // "Importar tabela NCM...": a newer official NCM list read from the government's file.
    QPushButton* BtnImportaNcm;
    // The file chosen for the import (a file dialog; tests answer it).
    std::function<QString()> escolheTabelaNcm;

    void BtnMdImprimirClick() override;
    void PgCtrolMdCadastroChange() override;
    // The CST rules (skipped in the simplified regime "S"); every broken rule shows its message.
    bool ValidaCSTPisCofins();
    // A new or changed NCM must be in force in the official list (a database without the list
    // takes any); otherwise its message and false.
    bool ValidaNcmOficial();
    // The CEST code typed is looked up: its CEST shows beside it, a code of no CEST is refused.
    bool ValidaCest();
    // Imports the official list chosen in `escolheTabelaNcm`, under the registry's right to alter.
    void BtnImportaNcmClick();
    // The data page as a classification.
    DadosClassificacao dadosDaTela() const;
    // "*" in the CEST code: the CEST look-up fills code and CEST; giving up keeps both.
    void edtIdDestConsulta();

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaDados();
    void preencheCsts();
    void taxaAoSair(QLineEdit* taxa);
    void cofinsSegue();
    // The classification as listed and as shown when loaded: a change writes only what the user changed.
    zv::db::CopiaCarregada m_copia;
};

} // namespace zv::cadprodutos
