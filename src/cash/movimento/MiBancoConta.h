#pragma once
#include "cash/movimento/ExtratoConta.h"
#include "cash/movimento/LancamentoBancario.h"
#include "frame/forms/MdCadastro.h"

class QComboBox;
class QDateEdit;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class TGrupoOpcoes;

// The bank movement screen: the list page shows the movements of one account over a period with
// the balance before it and at its end, prints the statement and exports it to a workbook; the data
// page enters, changes and deletes movements typed by hand (credits, debits, transfers between the
// company's accounts). Cleared cheques listed with bank control on are shown, never changed here.
class TFrmMiBancoConta : public TFrmMdCadastro {
    Q_OBJECT
public:
    explicit TFrmMiBancoConta(QWidget* parent = nullptr);

    // --- List page ---
    QFrame* PnlFiltros;
    QComboBox* CBnmBanco;
    QComboBox* CbConta;
    QDateEdit* DTinicial;
    QDateEdit* DTfinal;
    TGrupoOpcoes* RGTipo;
    QLineEdit* EdtConsultaHistorico;
    QLineEdit* edtvlConsulta;
    QLabel* LblSaldoAnterior;
    QLineEdit* EdtSaldoAnterior;
    QLabel* LblSaldoAtual;
    QLineEdit* EdtSaldoAtual;
    QPushButton* BtnExcel;

    // --- Data page ---
    QComboBox* CBBanco;
    QComboBox* CBNconta;
    QDateEdit* DTData;
    QLineEdit* EdtDocumento;
    QLineEdit* EdtHistorico;
    QLineEdit* EdtValor;
    TGrupoOpcoes* RGCredDeb;
    QLabel* LblBanco2;
    QComboBox* CBBanco2;
    QLabel* LblNconta2;
    QComboBox* CBNconta2;

    // The movement number of the row last copied to the data page (0: none).
    qint64 CodigoLancamento = 0;

    // The rows the grid shows (the list as filtered).
    zv::caixa::ModeloExtrato* modelo() const { return m_modelo; }
    // The balances of the last listing.
    const zv::caixa::SaldosConta& saldos() const { return m_saldos; }

    // Reloads the list and computes both balance fields.
    void AtualizaMovimento();

    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdSalvarClick() override;
    void BtnMdExcluirClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdImprimirClick() override;
    void BtnExcelClick();
    void PgCtrolMdCadastroChange() override;
    void TBSheetMdCadastroConsultaEnter() override;

protected:
    void FormCreate() override;
    void CarregaCampos() override;
    void LimpaCampos() override;
    void HabilitaCampos(bool habilita) override;
    void NovoRegistro() override;
    bool ValidaCampos() override;
    QVariant Salva() override;
    bool Exclui() override;
    void MostraFalha(bool exclusao, const std::exception& erro) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaLista();
    void montaDados();
    void FiltraBancosConsulta();
    void FiltraBancosLancamento();
    void FiltraLista();
    void preencheDestino();
    void mostraSaldos(zv::Currency anterior, zv::Currency atual);
    void moveParaLinha(int linha);
    zv::caixa::FiltroExtrato filtroAtual() const;
    zv::caixa::DadosLancamento dadosDaPagina() const;
    // The movement shown, as the statement listed it and as the page showed it.
    zv::caixa::CopiaLancamento m_carregado;
    const zv::caixa::LinhaExtrato* linhaDaPagina() const;

    // List page handlers.
    void CBnmBancoChange();
    void CbContaChange();
    void RGTipoClick();
    // Data page handlers.
    void RGCredDebClick();
    void CBBancoClick();
    void CBNcontaChange();
    void CBBanco2Click();
    void CBNconta2Change();
    void EdtValorExit();

    zv::caixa::ModeloExtrato* m_modelo;
    QList<zv::caixa::LinhaExtrato> m_linhas; // the whole listing, before the local filter
    zv::caixa::SaldosConta m_saldos;
    bool m_linhaCheque = false;   // the row on the data page is a cleared cheque
    bool m_manterBanco = false;   // a new entry keeps the page's bank and account
    bool m_excluido = false;      // the last Excluir deleted the row
    bool m_anteriorNegativo = false;
    bool m_atualNegativo = false;
};
