#pragma once
#include "frame/forms/TelaMdi.h"
#include "receivables/contas/ParcelasConta.h"

#include <QList>
#include <QString>

class QAction;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class QVBoxLayout;
class TGrupoOpcoes;

// The base form of the account screens (receivables, payables): the list, data and print pages,
// the button column, the screen's state (browse, new, change, settle) and what each state
// enables, the instalment grid and its generator, the value checks, the look-ups of the debtor or
// creditor and of the cost centre. It holds no SQL and writes nothing: each descendant supplies
// its lists, saves, deletes and settles, overriding a handler and calling the base one first.
class TFrmMdContas : public TTelaMdi {
    Q_OBJECT
public:
    enum Tstatus { Padrao = 0x1, Novo = 0x2, Alterar = 0x4, Baixa = 0x8 };

    explicit TFrmMdContas(QWidget* parent = nullptr);
    ~TFrmMdContas() override;

    // Buttons and grid for a state, and the new-document mark; it does not change `Status`.
    void TrataBotoesPadrao(QObject* Sender, Tstatus estado);
    // Rebuilds the instalment grid from the data page.
    virtual void PreencheString();
    // True when no instalment has received anything; otherwise shows why the count may not change.
    bool podeAlterarQtdParcelas();
    // Marks the debtor's or creditor's caption by its kind and active state.
    void verificaSeEstaAtivo(const QString& tipo, const QString& ativo, const QString& ser);

    // The settled instalments paid or received through a bank, from the print page's choices
    // (period, date kind, filter, name kind, observation, cost centres; the accounting choice when
    // shown); previews TFrmRelMovimentacaoConta or says there is nothing. Body in
    // relatorios/ContasBancarias.cpp.
    void imprimirComAsContasBancarias(bool contasPagar);

    // The exit of a code edit beside its combo, `indice` the combo row of the typed code (-1: none):
    // an empty or unknown code clears the edit and the combo and puts the focus on the combo; a
    // known one shows its row. Enter stays Enter while the focus moves. True when the code was found.
    bool saiCodigoCombo(QLineEdit* codigo, QComboBox* combo, int indice);
    // The instalment rows of the grid (row 0, the headings, left out) and their replacement.
    QList<zv::contas::LinhaParcela> linhasGrade() const;
    void defineLinhasGrade(const QList<zv::contas::LinhaParcela>& linhas);

    // The state; exactly one member once a mode was set (0 until then).
    int Status = 0;
    // Per form: "T" after a change to new, "F" after any other mode, empty before the first one.
    QString ModoInclusao;
    // The instalment count when "&Alterar" was pressed.
    int QtdParcelasAnterior = 0;
    // Cost centres chosen by the descendant, codes joined by ","; empty: no restriction.
    QString listCentrosCustoSelecionados;

    // Components, by their names.
    QTabWidget* PgControl;
    QWidget* TbsLista;
    QWidget* TbsDados;
    QWidget* TbsRelatorio;
    // List page.
    QTableView* DbgConsulta;
    QComboBox* CbxOrdem;
    QComboBox* CbxPesquisa;
    QLineEdit* EdtPesquisa;
    QLineEdit* EdtCdCodigo;
    QDateEdit* DtPesquisa1;
    QDateEdit* DtPesquisa2;
    QLabel* Label3;
    QLabel* Label27;
    QLabel* Label28;
    QComboBox* CbxCusto;
    QLineEdit* EdtCdCusto;
    TGrupoOpcoes* RadioGroup1;
    QLineEdit* EdtTotal;
    QCheckBox* ChBxTotal;
    QLabel* LblListados;
    // Data page.
    QComboBox* CbxCust;
    QLineEdit* EdtCdCust;
    QComboBox* CbxCredDev;
    QLineEdit* EdtCdCredDeb;
    QLabel* Label8;
    QDateEdit* DtEmissao;
    QLineEdit* EdtQtdPac;
    QLineEdit* EdtPrazo;
    QLineEdit* EdtLancamento;
    QComboBox* CbxComissao;
    QLineEdit* EdtValor;
    QLineEdit* EdtAcrescimo;
    QLineEdit* EdtDesconto;
    QLineEdit* EdtCdFuncionario;
    QPushButton* Button1;
    QTableWidget* SgContas;
    // Print page.
    TGrupoOpcoes* RgTipo;
    QDateEdit* DtInicial;
    QDateEdit* DtFinal;
    QLabel* Label16;
    TGrupoOpcoes* RGOrdem;
    TGrupoOpcoes* RgFiltro;
    QComboBox* CbxNome;
    QLineEdit* EdtNome;
    TGrupoOpcoes* RGRelatorio;
    TGrupoOpcoes* RadioGroup2;
    TGrupoOpcoes* RGDocumentos;
    QCheckBox* chkbxObs;
    // Buttons.
    QPushButton* BtnMdNovo;
    QPushButton* BtnMdSalvar;
    QPushButton* BtnMdAlterar;
    QPushButton* BtnMdExcluir;
    QPushButton* BtnMdCancelar;
    QPushButton* BtnMdPrimeiro;
    QPushButton* BtnMdProximo;
    QPushButton* BtnMdAnterior;
    QPushButton* BtnMdUltimo;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;
    QPushButton* BtnMdBaixa;
    // "Ajuda..." (F1), also on the list's pop-up menu.
    QAction* Help1;

    QSize sizeHint() const override;

protected:
    void FormCreate() override;
    bool eventFilter(QObject* o, QEvent* e) override;

    // Handlers; a descendant extends one by overriding it and calling the base first.
    virtual void BtnMdNovoClick();
    virtual void BtnMdAlterarClick();
    virtual void BtnMdCancelarClick();
    virtual void BtnMdSalvarClick();
    virtual void BtnMdExcluirClick();
    virtual void BtnMdBaixaClick();
    virtual void BtnMdImprimirClick() {}
    // Focus on "&Imprimir": outside the print page it enables it and stops the list navigation.
    virtual void BtnMdImprimirEnter();
    // The program's help; the descendant adds its own topic.
    virtual void Help1Click();
    virtual void PgControlChange();
    virtual void TbsDadosEnter();
    virtual void EdtQtdPacExit();
    virtual void EdtPrazoExit();
    // The exits of the instalment count and the term as the document screens take them: a bad
    // count becomes 1 and a negative term 30; while changing, another count rebuilds the grid (with
    // a warning) only while no instalment has received anything, otherwise the count goes back; a
    // new document rebuilds it.
    void saiQuantidadeDocumento();
    void saiPrazoDocumento();
    virtual void EdtValorExit();
    void EdtAcrescimoDescontoExit(QLineEdit* campo);
    virtual void SgContasExit();
    // Every instalment row's due date must read as a date: at the first that does not, "Data
    // inválida!" and the focus on that cell. False then.
    bool confereVencimentosGrade();
    // Deleting a document: the question for one with products linked (Yes: delete only its
    // instalments) and the confirmation for one without; No is the default of both.
    static bool perguntaExcluirSoParcelas();
    static bool confirmaExclusaoDocumento();
    virtual void CbxOrdemChange();
    virtual void CbxCustoChange();
    virtual void CbxCredDevChange();
    virtual void CbxCustChange();
    // Leaving the cost-centre code of the data page: looks the code up in `CbxCust`.
    virtual void EdtCdCustExit();
    // The navigation of the list (the descendant's list view may differ from DbgConsulta).
    virtual QTableView* gradeLista() const;
    virtual void moveLista(int comando); // 0 first, 1 previous, 2 next, 3 last

    // Why a key typed into a cell of the instalment grid is refused (empty: accepted).
    virtual QString recusaTeclaGrade(int /*linha*/, int /*coluna*/) { return {}; }
    // The due dates of a rebuilt grid; the base counts the term from the issue date.
    virtual QList<QDate> vencimentos(int quantidade);
    // The code of the chosen person of the data page's person combo (ser of the row found), for
    // the descendant's look-up; the base knows none.
    virtual QString serDaPessoa(int /*codigo*/) { return {}; }

    // Where descendants add their own controls: the header grid of the data page (next free row),
    // under the instalment grid, and the filter rows of the list page.
    QGridLayout* m_cabecalhoDados;
    QVBoxLayout* m_rodapeDados;
    QGridLayout* m_filtrosLista;
    QVBoxLayout* m_colunaBotoes;
    QVBoxLayout* m_corpoLista;
    QVBoxLayout* m_corpoRelatorio;

private:
    void montaLista();
    void montaDados();
    void montaRelatorio();
    void montaBotoes(QHBoxLayout* raiz);
    void habilitaDados(bool habilita);
    void alteraQuantidade(bool contagem);
    int inteiroCampo(const QLineEdit* campo, int padrao) const;
};
