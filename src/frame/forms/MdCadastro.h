#pragma once
#include "frame/forms/TelaMdi.h"
#include "frame/util/Ganchos.h"

#include <QFlags>
#include <QModelIndex>
#include <QPointer>
#include <QSqlRecord>
#include <QStringList>
#include <QVariant>
#include <exception>
#include <functional>
#include <vector>

class QAction;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QMdiSubWindow;
class QMenu;
class QPushButton;
class QScrollArea;
class QSqlQueryModel;
class QStyleOptionViewItem;
class QTabWidget;
class QTableView;

namespace zv::db {
class Consulta;
}

// The registry base form: a list page with a filter, a data page with the record's fields, a print
// page, the standard button column and the state `Status`. A registry screen supplies its fields and
// SQL through the hooks below; every handler of the button column can also be overridden (calling
// the base first).
class TFrmMdCadastro : public TTelaMdi {
    Q_OBJECT
public:
    enum Tstatus { Padrao = 0x1, Novo = 0x2, Alterar = 0x4, Baixa = 0x8 };
    Q_DECLARE_FLAGS(TipoStatus, Tstatus)

    explicit TFrmMdCadastro(QWidget* parent = nullptr);
    ~TFrmMdCadastro() override;

    // Enables the button column for a state: browsing enables Imprimir, Novo, Alterar, Excluir and
    // the navigation buttons and disables Salvar and Cancelar; the editing states do the reverse.
    void TrataBotoesPadrao(QObject* Sender, Tstatus estado);

    // Normally holds exactly one state; empty until the first button or page change.
    TipoStatus Status;

    // The program-wide help openers (context number): F1 on a registry screen runs every one
    // registered, in order.
    static Ganchos<void(int contexto)>& ajudas();

    // Components, by their names.
    QFrame* PnlMoBotoes;
    QPushButton* BtnMdNovo;
    QPushButton* BtnMdSalvar;
    QPushButton* BtnMdAlterar;
    QPushButton* BtnMdExcluir;
    QPushButton* BtnMdCancelar;
    QPushButton* BtnMdPrimeiro;
    QPushButton* BtnMdAnterior;
    QPushButton* BtnMdProximo;
    QPushButton* BtnMdUltimo;
    QPushButton* BtnMdImprimir;
    QPushButton* BtnMdSair;
    QTabWidget* PgCtrolMdCadastro;
    // Holds the pages: when the window is smaller than a page, the page scrolls and the button
    // column stays in view.
    QScrollArea* SbxPaginas;
    QWidget* TBSheetMdCadastroConsulta;
    QWidget* TBSheetMdCadastroDados;
    QWidget* TBSheetMdCdRelatorio;
    QFrame* PnlMdConsulta;
    QComboBox* CmbConsulta;
    QLineEdit* edtConsulta;
    QTableView* DBGrid1;
    // The list query (the grid's model). It holds the whole result whenever it announces one
    // (zv::db::ModeloInteiro): a count or a total made on its reset is of the whole list.
    QSqlQueryModel* ADOQryConsulta;
    QMenu* PopupMenu1;
    QAction* Help1;

    // The list's current row: its record (empty when there is none) and one of its values. A row
    // opened on the data page is the row as read then (CarregaRegistro), in the grid too.
    bool temRegistroAtual() const;
    // The page shows a record just saved that the list's filter leaves out, so no list row stands
    // for it: says so (the user changes the filter to act on it) and answers true.
    bool avisaForaDaLista() const;
    QSqlRecord registroAtual() const;
    QVariant valorAtual(const QString& campo) const;
    int linhaAtual() const;
    // Moves the list to the first row whose column `campo` equals the value; false when none does.
    bool LocalizaConsulta(const QString& campo, const QVariant& valor);
    // Runs the list query again with the filter; keeps the current record when it is still listed
    // (or moves to the record of `chave` when given).
    void AtualizaConsulta(const QVariant& chave = {});
    // Coming back to the window: the list page, its filter back to `filtro` (the list read again),
    // the focus in the filter. A record being typed stays as it is: turning to the list would end
    // the edit and lose it.
    void voltaALista(const QString& filtro);

    // Handlers of the base form (subclasses override them and call the base first).
    virtual void BtnMdNovoClick();
    virtual void BtnMdSalvarClick();
    virtual void BtnMdAlterarClick();
    virtual void BtnMdExcluirClick();
    virtual void BtnMdCancelarClick();
    // The print page's action; nothing in the base.
    virtual void BtnMdImprimirClick() {}
    void BtnMdPrimeiroClick();
    void BtnMdAnteriorClick();
    void BtnMdProximoClick();
    void BtnMdUltimoClick();
    void BtnMdSairClick();
    virtual void PgCtrolMdCadastroChange();
    // A screen whose list page leaves the record being typed as it is (the customer screen) keeps
    // the edit there; any other asks about it first.
    virtual bool listaMantemAEdicao() const { return false; }
    virtual void TBSheetMdCadastroConsultaEnter();
    virtual void TBSheetMdCadastroDadosEnter();
    virtual void TBSheetMdCdRelatorioEnter();
    virtual void Help1Click();
    // Runs every time the screen's window is activated (also when the user comes back to it from
    // another window), after the look-up lists were filled again.
    virtual void FormActivate() {}
    virtual void CmbConsultaClick();
    // Up and Down in the filter box move the list (the key still reaches the box). Enter of either
    // keyboard arrives as Qt::Key_Return.
    virtual void EdtConsultaKeyDown(int tecla);
    // Every change of the filter text; the base lists again.
    virtual void EdtConsultaChange();
    // A double click on the list opens the record on the data page.
    virtual void DBGrid1DblClick();
    // How a list cell is drawn: the current row and the selected rows get the highlight colour and bold.
    virtual void DBGrid1DrawColumnCell(QStyleOptionViewItem& opcao, const QModelIndex& indice);

protected:
    // --- What a registry screen supplies ---
    // The list: prepares the SQL (with bound values) for the chosen filter field and the typed text.
    // An unprepared statement means the screen has no list.
    virtual void MontaConsulta(zv::db::Consulta& consulta, int campoFiltro, const QString& texto);
    // Copies the list's current row to the data page and keeps the copy the record's save compares
    // with (what the page shows, as read). Runs only inside CarregaRegistro: the row it reads through
    // valorAtual/registroAtual, whatever else it reads and the copy are of one read.
    virtual void CarregaCampos() {}
    // Shows the list's current row on the data page (every load of a record: a row change while
    // browsing, the data page shown, Cancelar, after a save, after a refusal; a screen that loads on
    // its own calls it too): in one consistent read (zv::db::LeituraUnica) the row is read again by
    // its key (`defineCampoChave`; the list's own statement, so the grid shows it as read too) and
    // CarregaCampos runs. A row gone from the database or from the filter since the list was read
    // lists again, showing the row current then. No row: LimpaCampos.
    void CarregaRegistro();
    // Empties the data page; the base clears its own edits, lists and check boxes.
    virtual void LimpaCampos();
    // Unlocks (or locks) the data page's fields; the base switches every edit, list and check box
    // of the data page except the fields marked never editable (`fixaCampo`, CampoFixo.h).
    virtual void HabilitaCampos(bool habilita);
    // After New has cleared and unlocked the data page: propose a code, defaults.
    virtual void NovoRegistro() {}
    // Checks the data page before saving; the base runs the required-field check on it.
    virtual bool ValidaCampos();
    // The checks every save runs first, in order: still editing, every number box of the data page
    // holding a number (a refusal names the box, on its page), then ValidaCampos. A screen whose
    // save does its own writes runs this first and stops where it answers false.
    bool ConfereAntesDeSalvar();
    // Inserts (Status [Novo]) or updates the record, with its own transaction, event and message.
    // Answers the saved record's key (the value of the list column `campoChave()`), or a null
    // value when it did not save (after telling the user why). An exception is logged and shown.
    virtual QVariant Salva() { return {}; }
    // Deletes the current record (asking the user first); true when it was deleted.
    virtual bool Exclui() { return false; }
    // The message of a failed save or delete; the error is already in the error log.
    virtual void MostraFalha(bool exclusao, const std::exception& erro);
    // A save refused because another station deleted the record or changed the fields the user
    // changed since it was loaded (zv::db::CopiaVencida): tells the user, leaves the editing state
    // and lists again, so the screen shows what is stored now. False for any other error.
    bool trataCopiaVencida(const std::exception& erro);

    // The list column that identifies a record (to keep the position across listings).
    void defineCampoChave(const QString& campo) { m_campoChave = campo; }
    const QString& campoChave() const { return m_campoChave; }
    // Titles of the list columns, in the order of the query's columns.
    void defineTitulos(const QStringList& titulos);
    // The permission tag of New ("N"), Change ("A") and Delete ("E"); none when empty.
    void definePermissao(const QString& tag) { m_tagPermissao = tag; }
    // Opens a help context through the program-wide opener.
    static void AbreAjuda(int contexto);

    // A look-up list of the screen filled from another registry (states, regions, salesmen …):
    // `preenche` fills it again every time the window is activated, so that a record registered in
    // another window shows without reopening the screen. The chosen entry (or the typed text) stays.
    void registraListaAuxiliar(QComboBox* lista, std::function<void()> preenche);
    // Fills every registered look-up list again, keeping their choices.
    void atualizaListasAuxiliares();

    // Moves the focus to the first field of the data page that takes input.
    void FocaPrimeiroCampo();
    bool editando() const { return Status == Novo || Status == Alterar || Status == Baixa; }
    // Before a step of the screen's own that ends the record being typed (a return to the list when
    // the window is activated again): asks "Deseja salvar as alterações?"; Sim saves, Não discards,
    // Cancelar keeps the record as typed. True when no record is being typed any more (also when
    // none was); false when it stays, the save refused or the user kept it.
    bool encerraEdicao();

    void FormCreate() override;
    // While a record is being edited, asks whether to save it: Sim saves (the window stays when
    // the save does not happen), Não discards, Cancelar keeps the window open.
    bool FormCloseQuery() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;
    bool event(QEvent* e) override;

private:
    QPushButton* botao(const QString& nome, const QString& texto, const QString& dica);
    void montaTela();
    void ligaSinais();
    void moveLinha(int linha);
    // The keys of the rows before `linha`, nearest first.
    QVariantList chavesAntes(int linha) const;
    // Where a new listing that no longer holds the current row puts the current row: the first row,
    // or, after a row went (m_lugar), the row that stands in its place.
    int linhaNoLugar();
    void aoMudarLinha();
    void aoMudarFoco(QWidget* antigo, QWidget* novo);
    // The user went to the list page while a record is being edited: asks whether to save it (Sim
    // saves, Não discards, Cancelar stays on the record). False when the record page stays.
    bool deixaOEditadoPelaLista();
    void voltaAPagina(QWidget* pagina);
    void recarregaCampos();
    // The current row read again by its key into the list; false when the statement no longer
    // answers it. Without a key column (or a list) nothing is read: true.
    bool releRegistroAtual();
    bool permite(const QString& modo);
    bool dentro(QWidget* w, QWidget* pagina) const;
    void aoAtivar();

    struct ListaAuxiliar {
        QPointer<QComboBox> lista;
        std::function<void()> preenche;
    };
    std::vector<ListaAuxiliar> m_listasAuxiliares;
    QPointer<QMdiSubWindow> m_janela;
    bool m_jaAtivada = false;
    QPointer<QWidget> m_pagina;        // the page shown when the pages last changed
    QPointer<QWidget> m_focoNosDados;  // the last control of the data page that had the focus
    bool m_voltandoPagina = false;
    bool m_mudandoPagina = false;      // a page step is running

    QString m_campoChave;
    QString m_tagPermissao;
    QStringList m_titulos;
    bool m_listando = false;
    bool m_salvoAMostrar = false; // a save lists again: its record stays on the page
    bool m_salvoForaDaLista = false; // the page shows a record saved outside the list's filter
    bool m_relendo = false; // listing again because the row opened was no longer answered
    int m_sentido = 1;      // the way the current row last moved: 1 on, -1 back
    struct Lugar {
        QVariantList antes; // the keys of the rows before the one that went, nearest first
        int sentido = 0;    // the way the user went (0: no row went)
    } m_lugar;
    QString m_sqlLista;     // the list's statement as last run, its values and the model's count then
    quint64 m_geracaoLista = 0;
    QList<std::pair<QString, QVariant>> m_paramsLista;
    bool m_temLista = false;
};

Q_DECLARE_OPERATORS_FOR_FLAGS(TFrmMdCadastro::TipoStatus)
