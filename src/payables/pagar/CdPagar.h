#pragma once
#include "domain/documentos/DAOContas.h"
#include "domain/pessoas/CentroCusto.h"
#include "receivables/contas/MdContas.h"
#include "receivables/receber/ListasReceber.h"

#include <QList>
#include <QString>
#include <QVariant>
#include <optional>

class QCheckBox;
class QTableWidget;
class TPaginaRelPagar;

namespace zv::pagar {
class ModeloListaPagar;
}

// The payables screen ("Contas a Pagar / Pagas"): the list of the instalments of payable documents
// with its filters, the document on the data page with its entry, change and save, its settlement,
// deletion and change of creditor. The screen coordinates; the list query, the saves and the
// deletions are widget-free units beside it (ConsultaPagar, DocumentoPagar, ListasPagar).
//
// Files: CdPagar.cpp (creation, page changes, buttons), CdPagarDados.cpp (the data page and its
// save), ListaPagar.cpp (the list page), AcoesPagar.cpp (settlement, deletion, creditor change).
class TFrmPagar : public TFrmMdContas {
    Q_OBJECT
public:
    explicit TFrmPagar(QWidget* parent = nullptr);

    // ----- Data page (CdPagarDados.cpp) -----
    // Shows the list's current document on the data page, or clears the page for an empty list;
    // nothing while the list was never run.
    void CarregaLancamento();
    // Shows the document of `chave` (header from the database, instalments by due date);
    // `textoCredor` is the creditor combo's entry to select (empty: the document's own creditor).
    void carregaDocumento(const TChaveDocumento& chave, const QString& textoCredor = {});
    // After a change of creditor that moved the document ("P"): the loaded document's key and the
    // person of its instalments become the new creditor, so the next save finds it.
    void defineCredorDocumento(int cdPessoa);
    // Fills the creditor combo (all creditors, or only the active ones); with the card-only list
    // option ticked only card administrators.
    void MontaSqlCredores(bool soAtivos);
    // The creditor combo's items ("name | code"), for the list page's creditor filter.
    QStringList itensCredores() const;
    const zv::receber::ItemPessoa* credorPorCodigo(int codigo) const;
    // Fills CbxCust with the payable cost centres ("description|code"); "1": only active ones.
    void CarregaCentrosCusto(const QString& ativos);
    void CarregaTransportadoras();
    void HabilitaCamposNota();
    void DesabilitaCamposNota();
    // The warning about a freight bill whose link the edit would break; always lets the save go on.
    bool VerificaConhecimento();

    // ----- List page (ListaPagar.cpp) -----
    // Builds the list page's own controls (CkbCartao, ChkbCredito, …) and its model on DbgConsulta.
    void montaListaPagar();
    // Re-runs the list query from the list page's controls (AtualizaConsulta).
    void listaPagar();
    // No document listed and no total (a creditor named that is no entry of the list).
    void esvaziaListaPagar();
    // Recomputes EdtTotal from the open list and puts the list on its first row.
    void CalculaTotal();
    // EdtTotal from the open list ("0,00" unless "Mostrar Tota&l" is ticked); the row stays.
    void mostraTotalLista();
    // The grid layout in Quillon.ini, section "FrmPagar.DbgConsulta".
    void SalvaColunasGrade();
    void CarregaColunasGrade();
    // Whether the list query was run, its row count, the current row (-1: none) and moving to one.
    bool listaAberta() const;
    int linhasLista() const;
    int linhaAtualLista() const;
    void posicionaLista(int linha);
    // The value of output column `campo` (e.g. "Lançamento", "codPessoa", "Status") of the current
    // row; null when there is none.
    QVariant campoLista(const QString& campo) const;
    // Moves the list to the row of the document key; false when the list has none.
    bool localizaLista(const QString& lancamento, int codPessoa, const QString& status);

    // ----- Settlement, deletion, creditor change (AcoesPagar.cpp) -----
    // "&Baixas2...": the batch settlement of one due date.
    void BitBtn1Click();
    // "...": the change of creditor of a saved document.
    void alteraCredor();
    // Deletes every instalment of the document shown, in one transaction.
    void ExcluiParcelas();
    // Whether an instalment of the document has been paid or received anything.
    bool PossuiParcelaPaga(const QString& lancamento, const QString& status, int cdPessoa);

    // Components this screen adds. List page (built by montaListaPagar):
    QCheckBox* CkbCartao = nullptr;
    QCheckBox* ChkbCredito = nullptr;
    // Button column.
    QPushButton* BitBtn1 = nullptr;
    // Data page.
    QLineEdit* edtvlTotalParcelas = nullptr;
    QLineEdit* Edtconhecimento = nullptr;
    QLineEdit* EdtVlConhecimento = nullptr;
    QComboBox* cbTransportadora = nullptr;
    QLineEdit* EdtcdTransportadora = nullptr;
    QDateEdit* dtEntrada = nullptr;
    QCheckBox* cbContabil = nullptr;
    QLabel* LblCadastro = nullptr;
    QLineEdit* EdtModelo = nullptr;
    QLineEdit* EdtSerie = nullptr;
    QLineEdit* EdtCFOP = nullptr;
    QLineEdit* EdtBaseCalculoIcms = nullptr;
    QLineEdit* EdtValorIcms = nullptr;
    QLineEdit* EdtBaseCalcIcmsSub = nullptr;
    QLineEdit* EdtIcmsSub = nullptr;
    QLineEdit* EdtTotalIpi = nullptr;
    QLineEdit* EdtVlFrete = nullptr;
    QLineEdit* EdtvlDespAcess = nullptr;
    QLineEdit* EdtSubTotal = nullptr;

    // The document last loaded: its key as listed (launch, person, status), the person of its
    // instalments (the save's and the deletion's person) and the list row it came from.
    QString vLancamento;
    int vcd_Pessoa = 0;
    QString vStatus;
    int vcd_Pessoa_Baixa = 0;
    int indiceAdo = -1;
    // Its stamp (Lancto.nrVersao), read with its header before its instalments (-1: it was not
    // found): the change and the creditor change claim the document with it.
    std::optional<qint64> vVersao;

    // The list's ordering by a clicked title: the flag and the title's field.
    bool Clickou = false;
    QString vCampoOrdem = QStringLiteral("Vencimento");

    // ----- Print page (PaginaRelPagar) -----
    // The cost centres last chosen for the report (none: every one); their codes joined by ","
    // are the base form's listCentrosCustoSelecionados.
    std::optional<QList<TCentroCusto>> listaCentrosCustoSelecionados;
    TPaginaRelPagar* paginaRelatorio = nullptr;

protected:
    void FormCreate() override;
    void FormClose() override;
    bool eventFilter(QObject* o, QEvent* e) override;
    QString recusaTeclaGrade(int linha, int coluna) override;
    void SgContasExit() override;
    void PreencheString() override;

    void BtnMdNovoClick() override;
    void BtnMdAlterarClick() override;
    void BtnMdCancelarClick() override;
    void BtnMdSalvarClick() override;
    void BtnMdExcluirClick() override;
    void BtnMdBaixaClick() override;
    void BtnMdImprimirClick() override;
    void Help1Click() override;
    void PgControlChange() override;
    void EdtQtdPacExit() override;
    void EdtPrazoExit() override;
    void EdtValorExit() override;
    void CbxCredDevChange() override;
    void CbxOrdemChange() override;
    void CbxCustoChange() override;

private:
    void montaDadosPagar();
    void EdtCdCredDebExit();
    void cbTransportadoraChange();
    void SgContasCellClicked(int linha, int coluna);
    void marcaParcelasPagas();
    void mostraTotalParcelas();
    void travaValores(bool trava);
    bool salvaNovo();
    bool salvaAlteracao();
    bool cartaoMarcado() const;

    zv::pagar::ModeloListaPagar* m_lista = nullptr;
    QList<zv::receber::ItemPessoa> m_credores;
    QList<zv::receber::ItemPessoa> m_transportadoras;
    bool m_carregando = false;
};
