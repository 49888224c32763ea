#pragma once
#include "receivables/contas/MdContas.h"
#include "receivables/receber/ConsultaReceber.h"
#include "receivables/receber/ListasReceber.h"

#include "domain/pessoas/CentroCusto.h"

#include <QMap>
#include <QTableView>
#include <functional>
#include <optional>

class QCheckBox;
class QTableWidget;
namespace zv::receber {
class ModeloReceber;
struct FiltroReceber;
class TotaisEmSegundoPlano;
}

// The receivables screen ("Contas a Receber / Recebidas"): the list of instalments with its
// filters, the document shown on the data page, its entry, change and deletion, the change of
// debtor and the cash-operator look-up. Saves and deletions run through the widget-free use cases
// of DocumentoReceber; the settlement, interest and print are hooks (AcoesReceber.h).
class TFrmReceber : public TFrmMdContas {
    Q_OBJECT
public:
    explicit TFrmReceber(QWidget* parent = nullptr);

    // Re-runs the list with the current filters (nothing without a search criterion).
    void CarregaContas();
    // The list total into EdtTotal (values or balances by the state filter); back to the first row.
    void AtualizaTotal();
    // Shows the list's current document on the data page.
    void AtualizaCampos();
    // The interest tool on or off (its computation comes with the interest part).
    void HabilitaJuros();
    void ReiniciaJuros();
    // The overdue grid from the instalment grid: unpaid rows due before the workstation's date.
    void AtualizaGridAtraso();
    void HabilitaDadosNota();
    void DesabilitaDadosNota(bool limpa = true);
    void BloquearBotoes();
    void CarregaCentrosCusto(const QString& ativos);
    void GravaColunasLista();
    void RestauraColunas();

    // The number the operator look-up asks for ("Pesquisar operador de caixa"); tests replace it.
    static std::function<QString(QWidget* pai)>& pedeNumeroParcela();

    // Components this screen adds.
    QTableView* DBGrdConsulta;
    QCheckBox* CkbCartao;
    QCheckBox* ChkbCredito;
    QLineEdit* EdtJuros;
    QLineEdit* EdtMulta;
    QPushButton* BtnConfirmar;
    QTableWidget* StringGrid1;
    QPushButton* Button2;
    QComboBox* CbxCobranca;
    QLineEdit* EdtCobranca;
    QLineEdit* EdtBaseCalculoIcms;
    QLineEdit* EdtValorIcms;
    QLineEdit* EdtBaseCalcIcmsSub;
    QLineEdit* EdtIcmsSub;
    QLineEdit* EdtTotalIpi;
    QLineEdit* EdtvlDespAcess;
    QLineEdit* EdtSubTotal;
    QLineEdit* EdtCFOP;
    QLineEdit* EdtModelo;
    QLineEdit* EdtSerie;
    QDateEdit* dtEntrada;
    QLabel* LblCadastro;
    QLabel* lbldtCadastro;
    QLabel* LblOPCaixa;
    QPushButton* btnCentroCusto;

    // The document last shown.
    int indiceAdo = -1;
    int vcd_Pessoa = 0;       // person of the list row (the card under the card filter)
    int vcd_Pessoa_Baixa = 0; // person of the document's instalments
    QString vStatus;
    QString vLancamento;

    // The document shown as loaded: its stamp (read with its header, before its instalments; -1
    // when it was no longer there) and the amount received of each instalment. Its saves claim it
    // with them.
    std::optional<qint64> versaoCarregada() const { return m_versao; }
    const QMap<int, zv::Currency>& recebidoCarregado() const { return m_recebido; }

    zv::receber::ModeloReceber* modelo() const { return m_modelo; }
    // Loads the rest of the list shown (every row its filters select), keeping the current row and
    // the scroll: whatever walks the list's rows calls it first, so it never stops at the page
    // loaded so far.
    void leListaInteira();

protected:
    void FormCreate() override;
    void FormClose() override;
    void PreencheString() override;
    QList<QDate> vencimentos(int quantidade) override;
    QTableView* gradeLista() const override;
    bool eventFilter(QObject* o, QEvent* e) override;
    QString recusaTeclaGrade(int linha, int coluna) override;
    void SgContasExit() override;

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
    void CbxOrdemChange() override;
    void CbxCustoChange() override;
    void CbxCredDevChange() override;

private:
    void montaTela();
    void listaETotal();
    // "Listados-->" and the total of the list shown ("..." while the worker sums it).
    void mostraTotais();
    // No document listed, no figures (a customer named that is no entry of the list).
    void esvaziaLista();
    void arrumaColunasLista();
    void preencheDevedores(bool soAtivos);
    void garanteDevedores();
    void preencheFuncionarios(bool soAtivos);
    void CbxPesquisaChange();
    void CkbCartaoClick();
    void AjustaPrazoDevedor();
    // Leaving the debtor code of a new document: looks it up in the debtor list.
    void EdtCdCredDebExit();
    void abreDocumentoDaLista();
    void posicionaDocumento();
    void marcaParcelasPagas();
    void SgContasCellClicked(int linha, int coluna);
    void ExcluiParcelas();
    void btnCentroCustoClick();
    void CarregaPadroesDocumento();
    void Button1Click();
    void Button2Click();
    bool salvaNovo();
    bool salvaAlteracao();
    QString linhaLista(const QString& campo) const;
    zv::receber::FiltroReceber filtro() const;
    const zv::receber::ItemPessoa* devedorPorCodigo(int codigo);

    zv::receber::ModeloReceber* m_modelo;
    zv::receber::ConfiguracaoReceber m_config;
    QList<zv::receber::ItemPessoa> m_devedores;
    QList<zv::receber::ItemPessoa> m_funcionarios;
    QList<zv::receber::ItemCodigo> m_cobrancas;
    std::optional<QList<TCentroCusto>> m_centrosSelecionados;
    bool m_devedoresAtivos = false;
    bool m_devedoresCarregados = false;
    bool m_carregando = false;
    bool m_criando = false; // the screen is being created: no list until a criterion is chosen
    zv::receber::TotaisReceber m_totais; // of the list shown
    zv::receber::TotaisEmSegundoPlano* m_totaisLista; // sums a list longer than its loaded page
    QSqlRecord m_documento;              // the document's own fields, of the row shown
    std::optional<qint64> m_versao;      // its stamp, read with them
    QMap<int, zv::Currency> m_recebido;  // the amount received of its instalments as loaded
};
