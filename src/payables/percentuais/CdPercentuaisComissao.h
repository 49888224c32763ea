#pragma once
#include "frame/forms/MdCadastro.h"
#include "payables/percentuais/DAOPercentualComissao.h"

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class TGrupoOpcoes;

// "Cadastro de Percentuais de Comissão": the commission rules by discount range (table
// PercentualComissao) and, on the print page, the report of the commissions they give on the
// payments received for a period's sales.
class TfrmCdPercentuaisComissao : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TfrmCdPercentuaisComissao(QWidget* parent = nullptr);

    // --- Data page ---
    QLineEdit* edtCodigo;
    QLineEdit* edtDescontoMinimo;
    QLineEdit* edtDescontoMaximo;
    QLineEdit* edtComissao;

    // --- Print page ---
    QComboBox* cbxNome3;
    QComboBox* cbxCod3;
    QDateEdit* dtInicial;
    QDateEdit* dtFinal;
    QListWidget* clbFormaPagamento;
    QPushButton* btnMarcarTodos;
    TGrupoOpcoes* rgOrdenarPor;
    QCheckBox* chkComissaoFixa;
    QLineEdit* edtComissaoFixa;

    // --- Handlers ---
    void atualizaListaComissao();
    void mostraComissao();
    void DBGrid1DblClick() override;
    void PgCtrolMdCadastroChange() override;
    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdImprimirClick() override;
    void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice) override;
    // Leaving a value field: 0 to 100 is rewritten with two decimals; anything else is refused.
    void valorExit(QLineEdit* campo);
    void chkComissaoFixaClick();
    void marcaDesmarcaTodos();
    void cbxNome3Change();

protected:
    void FormCreate() override;
    void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto) override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    QVariant Salva() override;
    bool Exclui() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaDados();
    void montaImpressao();
    void preencheVendedores();
    void imprimeComissoes();

    // The rule as the fields hold it.
    zv::pagar::TRegraComissao regraDaTela() const;

    int m_modoAnterior = -1; // the keyboard hook's mode while New has the focus
    // The rule shown: as listed and as the fields showed it; a change writes what the user changed.
    zv::db::CopiaCarregada m_copia;
};
