/*
 * Drives a small registry screen over a three-row people table with clicks and keys, and checks
 * pages, buttons, focus, status, rows, event log and messages. The example screen supplies the
 * SQL, the loading of fields, the save and the deletion, which the base screen calls from its
 * buttons and list; Status and the list model are the state they share. The fixture creates the
 * table, grants the rights and opens the screen before each test. Answers to questions must be
 * queued in mensagens() before the action that asks. Closed windows are freed by deferred
 * deletion, which the tests deliver by hand before looking at the pointer.
 */
#include "frame/data/DModulo.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FiltrosTecla.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/forms/MdCadastro.h"
#include "frame/shell/MenuPrincipal.h"
#include "frame/shell/Principal.h"
#include "Tela.h"
#include "TesteBanco.h"
#include "TesteTelaMdi.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/db/Transacao.h"
#include "platform/ui/FiltroTeclado.h"
#include "platform/ui/Mensagens.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QDir>
#include <QFile>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QSet>
#include <QSqlQueryModel>
#include <QStyleOptionViewItem>
#include <QMouseEvent>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace zv::teste;
using zv::db::Consulta;

namespace {

// A small registry screen over ExemploPessoa: what a real registry screen supplies to the base.
class TFrmCdExemplo : public TFrmMdCadastro {
    Q_OBJECT
public:
    // The widgets belong to their Qt parents on the pages; these pointers are just for access and
    // are valid as long as the screen lives.
    QLineEdit* EdtCodigo;
    QLineEdit* EdtNome;
    QLineEdit* EdtCidade;
    QRadioButton* RbOrdemNome;
    QRadioButton* RbOrdemCodigo;
    // Stands in for a printer: one entry per print request, "nome" or "codigo" after the chosen
    // order.
    QStringList impressoes;

    // Builds widgets and settings without touching the database; the first query waits for
    // FormCreate, because a virtual call made in a base constructor would not reach this class.
    TFrmCdExemplo()
    {
        setObjectName(QStringLiteral("FrmCdExemplo"));
        setWindowTitle(QStringLiteral("Cadastro de Pessoas"));
        QWidget* dados = TBSheetMdCadastroDados;
        EdtCodigo = new QLineEdit(dados);
        EdtCodigo->setObjectName(QStringLiteral("EdtCodigo"));
        // Keeps the code box locked even in New and Alter, when the base unlocks the other fields.
        EdtCodigo->setProperty("somenteLeitura", true);
        EdtCodigo->setMaximumWidth(90);
        EdtNome = new QLineEdit(dados);
        EdtNome->setObjectName(QStringLiteral("EdtNome"));
        EdtNome->setMaxLength(40);
        MarcaObrigatorio(EdtNome);
        // Drops the vertical bar as it is typed, so "Ana|Paula" reaches the box as "AnaPaula".
        AplicaFiltro(EdtNome, Filtro::BloqueiaBarra);
        EdtCidade = new QLineEdit(dados);
        EdtCidade->setObjectName(QStringLiteral("EdtCidade"));
        EdtCidade->setMaxLength(30);
        auto* campos = new QFormLayout(dados);
        // Giving addRow a text creates a label whose buddy is the field. The required-field mark
        // and the field's name in warnings are found through that link.
        campos->addRow(QStringLiteral("Código"), EdtCodigo);
        campos->addRow(QStringLiteral("Nome *"), EdtNome);
        campos->addRow(QStringLiteral("Cidade"), EdtCidade);

        QWidget* relatorio = TBSheetMdCdRelatorio;
        auto* ordem = new QGroupBox(QStringLiteral("Ordem"), relatorio);
        ordem->setObjectName(QStringLiteral("RgOrdem"));
        RbOrdemNome = new QRadioButton(QStringLiteral("Nome"), ordem);
        RbOrdemNome->setObjectName(QStringLiteral("RbOrdemNome"));
        RbOrdemNome->setChecked(true);
        RbOrdemCodigo = new QRadioButton(QStringLiteral("Código"), ordem);
        RbOrdemCodigo->setObjectName(QStringLiteral("RbOrdemCodigo"));
        auto* vo = new QVBoxLayout(ordem);
        vo->addWidget(RbOrdemNome);
        vo->addWidget(RbOrdemCodigo);
        auto* vr = new QVBoxLayout(relatorio);
        vr->addWidget(ordem);
        vr->addStretch(1);

        // The position in this list is the campo number that MontaConsulta receives, so both
        // orders must change together.
        CmbConsulta->addItems({QStringLiteral("Nome"), QStringLiteral("Código"), QStringLiteral("Cidade")});
        CmbConsulta->setCurrentIndex(0);
        defineCampoChave(QStringLiteral("cdPessoa"));
        // The titles follow the column order of the SELECT in MontaConsulta; column 1 is the name.
        defineTitulos({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Cidade")});
        // The same tag that concede() writes into the login's permissions; with another number the
        // rights granted by the tests would not apply here.
        definePermissao(QStringLiteral("37"));
    }

    void Help1Click() override
    {
        // The base reports its own context first and the screen's 41 follows, which is why the F1
        // test expects 0 and then 41.
        TFrmMdCadastro::Help1Click();
        AbreAjuda(41);
    }
    void BtnMdImprimirClick() override
    {
        impressoes << (RbOrdemNome->isChecked() ? QStringLiteral("nome") : QStringLiteral("codigo"));
    }

protected:
    // The base prepares the screen before the list is read for the first time, so it opens with
    // rows and a current record.
    void FormCreate() override
    {
        TFrmMdCadastro::FormCreate();
        AtualizaConsulta();
    }
    // Builds the list query from the chosen field and the typed text. The percent sign added to
    // the text makes it a prefix search, and folding both sides lets "mar" find names starting
    // with Mar and with Már.
    void MontaConsulta(Consulta& c, int campo, const QString& texto) override
    {
        static const char* filtros[] = {"zv_fold(nmPessoa) LIKE zv_fold(:texto)",
                                        "CAST(cdPessoa AS VARCHAR(10)) LIKE :texto",
                                        "zv_fold(dsCidade) LIKE zv_fold(:texto)"};
        // The clamp turns -1, a combo without a choice, into the name filter, and a number past
        // the end into the city filter. Only these fixed texts enter the SQL; what the user typed
        // goes in as a parameter.
        c.prepara(QStringLiteral("SELECT cdPessoa, nmPessoa, dsCidade FROM ExemploPessoa WHERE %1 ORDER BY nmPessoa")
                      .arg(QLatin1String(filtros[std::clamp(campo, 0, 2)])))
            .param(QStringLiteral("texto"), texto + QLatin1Char('%'));
    }
    // Copies the current list row to the page. With an empty list the values are empty too, and
    // that is what clears the boxes.
    void CarregaCampos() override
    {
        EdtCodigo->setText(valorAtual(QStringLiteral("cdPessoa")).toString());
        EdtNome->setText(valorAtual(QStringLiteral("nmPessoa")).toString());
        EdtCidade->setText(valorAtual(QStringLiteral("dsCidade")).toString());
    }
    void NovoRegistro() override
    {
        // Shows a provisional code, the highest plus one, or 1 in an empty table. Salva asks for
        // its own key, so the number shown reserves nothing.
        EdtCodigo->setText(zv::db::escalar(db(), QStringLiteral("SELECT COALESCE(MAX(cdPessoa), 0) + 1 FROM ExemploPessoa")).toString());
    }
    // Writes the record and its event in one transaction and returns the code, with which the list
    // can be placed on the saved record. An exception leaves before confirma(), and what was typed
    // stays on the page.
    QVariant Salva() override
    {
        zv::db::Transacao t(db());
        // Any status other than exactly Novo is saved as a change to the code shown in the box.
        const bool inclusao = Status == Novo;
        const qint64 codigo = inclusao ? zv::db::proximaChave(db(), QStringLiteral("ExemploPessoa"), QStringLiteral("cdPessoa"))
                                       : EdtCodigo->text().toLongLong();
        // Both statements use the same three parameter names, so a single set of values serves the
        // insert and the update.
        Consulta(db(), inclusao ? QStringLiteral("INSERT INTO ExemploPessoa (cdPessoa, nmPessoa, dsCidade) VALUES (:c, :n, :d)")
                                : QStringLiteral("UPDATE ExemploPessoa SET nmPessoa = :n, dsCidade = :d WHERE cdPessoa = :c"))
            .executa({{"c", codigo}, {"n", EdtNome->text()}, {"d", EdtCidade->text()}});
        GravaEvento(inclusao ? QStringLiteral("Inclusão de pessoa") : QStringLiteral("Alteração de pessoa"),
                    QString::number(codigo), QStringLiteral("1"));
        // Committed before the message, so the transaction is not held open while the user reads
        // it.
        t.confirma();
        zv::mensagens().informa(inclusao ? QStringLiteral("Inclusão Ok!") : QStringLiteral("Alteração ok!"));
        return codigo;
    }
    bool Exclui() override
    {
        // False tells the base that the user gave up: nothing was deleted and no message follows.
        if (!zv::mensagens().pergunta(QStringLiteral("Confirma a exclusão desta pessoa?")))
            return false;
        const QVariant codigo = valorAtual(QStringLiteral("cdPessoa"));
        zv::db::Transacao t(db());
        zv::db::executa(db(), QStringLiteral("DELETE FROM ExemploPessoa WHERE cdPessoa = :c"), {{"c", codigo}});
        // The event joins the deletion's transaction, so neither is kept without the other.
        GravaEvento(QStringLiteral("Exclusão de pessoa"), codigo.toString(), QStringLiteral("1"));
        t.confirma();
        zv::mensagens().informa(QStringLiteral("Pessoa excluída com sucesso!"));
        return true;
    }
};

// The example with a look-up list of the people, refilled on each activation of its window.
class TFrmCdExemploLista : public TFrmCdExemplo {
    Q_OBJECT
public:
    QComboBox* CbxIndicado;
    // Together with preenchimentos this tells activations apart from refills, since the first
    // activation must not fill the list a second time.
    int ativacoes = 0;
    int preenchimentos = 0;

    TFrmCdExemploLista()
    {
        setObjectName(QStringLiteral("FrmCdExemploLista"));
        CbxIndicado = new QComboBox(TBSheetMdCadastroDados);
        CbxIndicado->setObjectName(QStringLiteral("CbxIndicado"));
        // The cast relies on the parent class having given this page a QFormLayout; another kind
        // of layout there would make it invalid.
        static_cast<QFormLayout*>(TBSheetMdCadastroDados->layout())->addRow(QStringLiteral("Indicado por"), CbxIndicado);
        // Connected before the first fill, so the filling itself is counted; the test takes its
        // starting value afterwards and compares against that.
        connect(CbxIndicado, &QComboBox::currentIndexChanged, this, [this] { ++trocasDoIndicado; });
    }
    // Does not call the base, and the lists are still expected to refill: that work must not
    // depend on this method being passed on.
    void FormActivate() override { ++ativacoes; }
    int trocasDoIndicado = 0;

protected:
    void FormCreate() override
    {
        TFrmCdExemplo::FormCreate();
        // Both run at once and registered below. It must stand being repeated, hence the clear
        // before the rows are read.
        const auto preenche = [this] {
            ++preenchimentos;
            CbxIndicado->clear();
            Consulta q(db(), QStringLiteral("SELECT nmPessoa, cdPessoa FROM ExemploPessoa ORDER BY nmPessoa"));
            // The name is shown and the code goes along as the item's data, which is what
            // identifies the choice.
            q.executa();
            while (q.proxima())
                CbxIndicado->addItem(q.valor(0).toString(), q.valor(1));
            // Adding the first item to an empty combo selects it; -1 makes the list start without
            // a choice.
            CbxIndicado->setCurrentIndex(-1);
        };
        preenche();
        // From here the base runs the filler when the window becomes active again and puts the
        // user's choice back if it still exists.
        registraListaAuxiliar(CbxIndicado, preenche);
    }
};

} // namespace

// Opens the example screen inside the main window with full rights. A test that needs other rights
// or a second screen arranges that itself.
class Cadastro : public TesteTelaMdi {
protected:
    void SetUp() override
    {
        TesteTelaMdi::SetUp();
        // Codes and names are ordered differently on purpose: by name the list reads 2, 1, 3. The
        // unique index on the name is what the failed-save test runs into, and ON CONFLICT lets
        // rows that already exist stand.
        criaTabelas("CREATE TABLE ExemploPessoa (cdPessoa INTEGER NOT NULL PRIMARY KEY, nmPessoa VARCHAR(40) NOT NULL,"
                    " dsCidade VARCHAR(30));\n"
                    "CREATE UNIQUE INDEX ux_ExemploPessoa_nm ON ExemploPessoa (nmPessoa);\n"
                    "INSERT INTO ExemploPessoa (cdPessoa, nmPessoa, dsCidade) VALUES (1, 'Maria Souza', 'Curitiba') ON CONFLICT DO NOTHING;\n"
                    "INSERT INTO ExemploPessoa (cdPessoa, nmPessoa, dsCidade) VALUES (2, 'João Lima', 'Londrina') ON CONFLICT DO NOTHING;\n"
                    "INSERT INTO ExemploPessoa (cdPessoa, nmPessoa, dsCidade) VALUES (3, 'Márcio Alves', 'Maringá') ON CONFLICT DO NOTHING;\n");
        concede("XXXX");
        // Not deleted here: closing the window frees the screen.
        m_tela = new TFrmCdExemplo;
        m_tela->mostra();
        processa();
    }
    void TearDown() override
    {
        // The F1 test registers a handler that captures one of its locals by reference; removing
        // it here also covers a test that stopped halfway.
        TFrmMdCadastro::ajudas().remove(m_ajuda);
        TesteTelaMdi::TearDown();
    }

    // The rights of tag 37: include, alter, delete, view ("X" grants).
    static void concede(const char* naev)
    {
        const QString d = QString::fromLatin1(naev);
        // Emptying the whole table first keeps rights from an earlier call from surviving.
        EstadoLogin().Permissoes = {};
        // The first three letters decide include, alter and delete; the fourth right is a fixed X,
        // so "----" still lets the data page be shown.
        EstadoLogin().Permissoes[0] = {QStringLiteral("37"), d.mid(0, 1) == QLatin1String("X") ? QStringLiteral("X") : QString(),
                                       d.mid(1, 1) == QLatin1String("X") ? QStringLiteral("X") : QString(),
                                       d.mid(2, 1) == QLatin1String("X") ? QStringLiteral("X") : QString(),
                                       QStringLiteral("X"), QString(), QString()};
    }

    QPushButton* botao(const char* nome) { return acha<QPushButton>(m_tela, QString::fromLatin1(nome)); }
    // The enabled buttons of the column, in column order.
    QStringList habilitados()
    {
        // Returns the names without their five-letter BtnMd prefix, in the fixed order of the
        // loop, so tests can compare whole lists.
        QStringList r;
        for (const char* n : {"BtnMdNovo", "BtnMdAlterar", "BtnMdSalvar", "BtnMdCancelar", "BtnMdExcluir", "BtnMdPrimeiro",
                              "BtnMdAnterior", "BtnMdProximo", "BtnMdUltimo", "BtnMdImprimir", "BtnMdSair"})
            if (botao(n)->isEnabled())
                r << QString::fromLatin1(n).mid(5);
        return r;
    }
    // Reads the model and not the grid, so the names come in query order whatever is scrolled or
    // selected.
    QStringList nomesListados()
    {
        QStringList r;
        for (int i = 0; i < m_tela->ADOQryConsulta->rowCount(); ++i)
            r << m_tela->ADOQryConsulta->record(i).value(QStringLiteral("nmPessoa")).toString();
        return r;
    }
    void paginaDados()
    {
        // Turns the page from code, not with a click on the tab; the two are treated differently
        // while a record is being edited.
        m_tela->PgCtrolMdCadastro->setCurrentWidget(m_tela->TBSheetMdCadastroDados);
        processa();
    }

    // Dangles once a test closes the window, so tests that do so watch the screen through a
    // QPointer.
    TFrmCdExemplo* m_tela = nullptr;
    // Number given by the help register, kept for TearDown; 0 while no handler was registered.
    int m_ajuda = 0;
};

// In column order and adjacent in habilitados(), so expected lists can be joined around it.
static const QStringList Navegacao = {QStringLiteral("Primeiro"), QStringLiteral("Anterior"), QStringLiteral("Proximo"),
                                      QStringLiteral("Ultimo")};

// Walks through the browsing state: how the screen opens, how the buttons move the current row and
// stop at both ends, how that row is drawn, and how a double click opens it.
TEST_F(Cadastro, AbreNaListaEPercorreOsRegistros)
{
    // An MDI child of the main window, on the list page, sorted by name.
    ASSERT_NE(m_tela->janelaMdi(), nullptr);
    EXPECT_EQ(m_tela->janelaMdi()->mdiArea(), m_principal->mdi());
    EXPECT_EQ(m_tela->janelaMdi()->windowTitle(), QStringLiteral("Cadastro de Pessoas"));
    EXPECT_EQ(m_tela->PgCtrolMdCadastro->currentWidget(), m_tela->TBSheetMdCadastroConsulta);
    // No flag is set on the freshly opened list; the browsing flag Padrao comes with the data
    // page.
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus());
    EXPECT_EQ(QApplication::focusWidget(), m_tela->edtConsulta);
    // Names in code-point order on both engines.
    EXPECT_EQ(nomesListados(), (QStringList{QStringLiteral("João Lima"), QStringLiteral("Maria Souza"), QStringLiteral("Márcio Alves")}));
    EXPECT_EQ(m_tela->ADOQryConsulta->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    // On the list the editing buttons are off.
    EXPECT_EQ(habilitados(), (Navegacao + QStringList{QStringLiteral("Imprimir"), QStringLiteral("Sair")}));
    EXPECT_EQ(acha<QTabWidget>(m_tela, QStringLiteral("PgCtrolMdCadastro"))->tabText(0), QStringLiteral("Consulta em &Lista"));
    foto(m_principal, QStringLiteral("cadastro-principal.png"));
    foto(m_tela, QStringLiteral("cadastro-lista.png"));

    struct Passo { const char* botao; int linha; const char* nome; };
    // The repeated steps are the edges: Próximo on row 2 stays on 2, and Anterior on row 0 stays
    // on 0.
    const Passo passos[] = {{"BtnMdProximo", 1, "Maria Souza"}, {"BtnMdUltimo", 2, "Márcio Alves"}, {"BtnMdProximo", 2, "Márcio Alves"},
                            {"BtnMdAnterior", 1, "Maria Souza"}, {"BtnMdPrimeiro", 0, "João Lima"}, {"BtnMdAnterior", 0, "João Lima"}};
    for (const auto& p : passos) {
        clica(botao(p.botao));
        EXPECT_EQ(m_tela->linhaAtual(), p.linha) << p.botao;
        // The fields of the data page follow the row although the list page is the one showing.
        EXPECT_EQ(m_tela->EdtNome->text(), QString::fromUtf8(p.nome)) << p.botao;
    }

    // The current row is drawn highlighted and bold; the others as usual.
    auto opcao = [&](int linha) {
        // Calls the drawing hook with a bare style option, so the colours can be checked without
        // painting. The steps above ended on row 0, which is therefore the highlighted one.
        QStyleOptionViewItem o;
        o.backgroundBrush = Qt::NoBrush;
        m_tela->DBGrid1DrawColumnCell(o, m_tela->ADOQryConsulta->index(linha, 1));
        return o;
    };
    EXPECT_EQ(opcao(0).backgroundBrush.color(), QColor(166, 202, 240));
    EXPECT_TRUE(opcao(0).font.bold());
    EXPECT_EQ(opcao(1).backgroundBrush.style(), Qt::NoBrush);
    EXPECT_FALSE(opcao(1).font.bold());

    // A double click on the list opens the record on the data page, browsing, fields locked.
    clica(botao("BtnMdUltimo"));
    m_tela->DBGrid1->setFocus();
    // Emits the grid's signal directly for its current index, so no pixel position is involved.
    Q_EMIT m_tela->DBGrid1->doubleClicked(m_tela->DBGrid1->currentIndex());
    processa();
    EXPECT_EQ(m_tela->PgCtrolMdCadastro->currentWidget(), m_tela->TBSheetMdCadastroDados);
    EXPECT_EQ(m_tela->EdtCidade->text(), QStringLiteral("Maringá"));
    EXPECT_TRUE(m_tela->EdtNome->isReadOnly());
    // Alterar and Excluir join in because a record is shown; Salvar and Cancelar stay off until
    // editing starts.
    EXPECT_EQ(habilitados(), (QStringList({QStringLiteral("Novo"), QStringLiteral("Alterar"), QStringLiteral("Excluir")}) + Navegacao
                              + QStringList{QStringLiteral("Imprimir"), QStringLiteral("Sair")}));
    // The focus entering the data page from elsewhere turns printing off.
    botao("BtnMdSair")->setFocus();
    // The previous line first parks the focus outside the page, since it is the move into the page
    // that switches printing off.
    m_tela->EdtCidade->setFocus();
    processa();
    EXPECT_FALSE(botao("BtnMdImprimir")->isEnabled());
    foto(m_tela, QStringLiteral("cadastro-dados.png"));
}

// Follows the filter box: typing narrows the list, the arrow keys move the grid while the focus
// stays in the box, and choosing a field lists again.
TEST_F(Cadastro, FiltroRestringeAListaEAsSetasMovemAGrade)
{
    digita(m_tela->edtConsulta, QStringLiteral("mar"));
    EXPECT_EQ(nomesListados(), (QStringList{QStringLiteral("Maria Souza"), QStringLiteral("Márcio Alves")}));
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Maria Souza"));
    tecla(m_tela->edtConsulta, Qt::Key_Down);
    EXPECT_EQ(m_tela->linhaAtual(), 1);
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Márcio Alves"));
    tecla(m_tela->edtConsulta, Qt::Key_Down); // already on the last row
    EXPECT_EQ(m_tela->linhaAtual(), 1);
    tecla(m_tela->edtConsulta, Qt::Key_Up);
    EXPECT_EQ(m_tela->linhaAtual(), 0);
    // The arrows must move the row without touching the filter text, or the list would be read
    // again with something else.
    EXPECT_EQ(m_tela->edtConsulta->text(), QStringLiteral("mar"));

    // Another filter field lists again and brings the focus back to the filter box.
    m_tela->DBGrid1->setFocus();
    m_tela->edtConsulta->setText(QStringLiteral("lon"));
    // Changing the index in code does not emit activated, which Qt keeps for a user's choice, so
    // the next line emits it by hand.
    m_tela->CmbConsulta->setCurrentIndex(2);
    Q_EMIT m_tela->CmbConsulta->activated(2);
    processa();
    EXPECT_EQ(nomesListados(), QStringList{QStringLiteral("João Lima")});
    EXPECT_EQ(QApplication::focusWidget(), m_tela->edtConsulta);

    // A filter that matches nothing empties the data page.
    m_tela->edtConsulta->setText(QStringLiteral("xyz"));
    // Checked without processing events: the list is read again within the text change itself.
    EXPECT_TRUE(nomesListados().isEmpty());
    EXPECT_TRUE(m_tela->EdtNome->text().isEmpty());

    // With the filter box disabled the choice leaves the focus where it was.
    m_tela->DBGrid1->setFocus();
    m_tela->edtConsulta->setEnabled(false);
    Q_EMIT m_tela->CmbConsulta->activated(0);
    processa();
    EXPECT_EQ(QApplication::focusWidget(), m_tela->DBGrid1);
}

// One complete inclusion: New, a save stopped by a missing field, the corrected save, its event in
// the log and the return to browsing.
TEST_F(Cadastro, IncluiComCamposObrigatoriosEventoEVoltaANavegacao)
{
    paginaDados();
    clica(botao("BtnMdNovo"));
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
    EXPECT_EQ(habilitados(), (QStringList{QStringLiteral("Salvar"), QStringLiteral("Cancelar"), QStringLiteral("Sair")}));
    // The provisional code: the highest of the three records plus one.
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("4"));
    EXPECT_TRUE(m_tela->EdtNome->text().isEmpty());
    EXPECT_TRUE(m_tela->EdtCodigo->isReadOnly());
    EXPECT_FALSE(m_tela->EdtNome->isReadOnly());
    EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtNome);

    // A required field left empty stops the save, still in New.
    digita(m_tela->EdtCidade, QStringLiteral("Cascavel"));
    // The city is filled and the name is not, so the warning can only be about the name, and the
    // focus must move to it.
    clica(botao("BtnMdSalvar"));
    // The warning names the field by its caption.
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Você não preencheu os campos obrigatórios!\nPreencha o campo \"Nome\"."));
    EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtNome);
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploPessoa")).toInt(), 3);

    digita(m_tela->EdtNome, QStringLiteral("Ana|Paula"));
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("AnaPaula"));
    foto(m_tela, QStringLiteral("cadastro-novo.png"));
    clica(botao("BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM ExemploPessoa WHERE cdPessoa = 4")).toString(), QStringLiteral("AnaPaula"));
    EXPECT_EQ(um(QStringLiteral("SELECT dsCidade FROM ExemploPessoa WHERE cdPessoa = 4")).toString(), QStringLiteral("Cascavel"));
    // The row must carry the code as text, the option given to GravaEvento and 7, the logged-in
    // user.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = :e AND dsLancamento = '4' AND cdUsuario = 7 "
                                "AND cdOpcao = '1'"), {{"e", QStringLiteral("Inclusão de pessoa")}}).toInt(), 1);
    // Back to browsing on the saved record.
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
    // The list was read again and placed on the key that Salva returned, not on the row that was
    // current before.
    EXPECT_EQ(m_tela->valorAtual(QStringLiteral("cdPessoa")).toInt(), 4);
    EXPECT_TRUE(m_tela->EdtNome->isReadOnly());
    EXPECT_TRUE(habilitados().contains(QStringLiteral("Novo")));
    EXPECT_FALSE(habilitados().contains(QStringLiteral("Salvar")));
}

// A record saved outside the list's filter stays on the data page: never another listed record in
// its place (the next Alterar would change that one).
TEST_F(Cadastro, RegistroSalvoForaDoFiltroFicaNaPagina)
{
    // The prefix matches two of the three names, and the name saved below matches neither, so the
    // new record cannot appear in the list.
    digita(m_tela->edtConsulta, QStringLiteral("Ma"));
    processa();
    ASSERT_EQ(nomesListados().size(), 2);
    paginaDados();
    clica(botao("BtnMdNovo"));
    digita(m_tela->EdtNome, QStringLiteral("Zeca Prado"));
    digita(m_tela->EdtCidade, QStringLiteral("Cascavel"));
    clica(botao("BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("4"));
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Zeca Prado"));
    EXPECT_EQ(m_tela->EdtCidade->text(), QStringLiteral("Cascavel"));
    // The page shows the saved record while no list row is current; both must hold, or a following
    // change would go to a different row.
    EXPECT_FALSE(m_tela->temRegistroAtual());

    // A change that takes a listed record out of the filter: the page keeps it too.
    clica(botao("BtnMdPrimeiro"));
    // Primeiro makes a listed row current again; its code is remembered to prove that the page
    // still shows the same record after it leaves the filter.
    const QString codigo = m_tela->EdtCodigo->text();
    ASSERT_EQ(m_tela->EdtNome->text(), nomesListados().value(0));
    clica(botao("BtnMdAlterar"));
    // Typing adds to what the box holds, so the old name is cleared first.
    m_tela->EdtNome->clear();
    digita(m_tela->EdtNome, QStringLiteral("Otávio Alves"));
    clica(botao("BtnMdSalvar"));
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Otávio Alves"));
    EXPECT_EQ(m_tela->EdtCodigo->text(), codigo);
}

// Cancelling brings back the values of the current row, both after a change and after a started
// inclusion, and a real change moves the record within the sorted list.
TEST_F(Cadastro, AlteraCancelaERecarregaDaLinhaAtual)
{
    paginaDados();
    clica(botao("BtnMdUltimo"));
    clica(botao("BtnMdAlterar"));
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Alterar));
    // With the text selected, the typing replaces the name instead of adding to it.
    m_tela->EdtNome->selectAll();
    digita(m_tela->EdtNome, QStringLiteral("Outro Nome"));
    clica(botao("BtnMdCancelar"));
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Márcio Alves"));
    EXPECT_TRUE(m_tela->EdtNome->isReadOnly());
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));

    // Novo then Cancelar: browsing again, the current record back on the page.
    clica(botao("BtnMdNovo"));
    clica(botao("BtnMdCancelar"));
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
    EXPECT_EQ(habilitados(), (QStringList({QStringLiteral("Novo"), QStringLiteral("Alterar"), QStringLiteral("Excluir")}) + Navegacao
                              + QStringList{QStringLiteral("Imprimir"), QStringLiteral("Sair")}));
    // New had put the provisional 4 in this box; cancelling must bring back the code of the row
    // that was current.
    EXPECT_EQ(m_tela->EdtCodigo->text(), QStringLiteral("3"));

    clica(botao("BtnMdAlterar"));
    m_tela->EdtNome->selectAll();
    digita(m_tela->EdtNome, QStringLiteral("Adão Alves"));
    clica(botao("BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração ok!"));
    EXPECT_EQ(um(QStringLiteral("SELECT nmPessoa FROM ExemploPessoa WHERE cdPessoa = 3")).toString(), QStringLiteral("Adão Alves"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploPessoa")).toInt(), 3);
    // The list follows the changed record to its new place.
    EXPECT_EQ(m_tela->linhaAtual(), 0);
    // The new name sorts first, so the record goes from row 2 to row 0 and stays current.
    EXPECT_EQ(m_tela->valorAtual(QStringLiteral("nmPessoa")).toString(), QStringLiteral("Adão Alves"));
}

// The unique index refuses the insert. The user is told, the error log gets an entry, and the
// screen stays in New with the typed text so the save can be tried again.
TEST_F(Cadastro, FalhaAoSalvarFicaNoLogDeErrosESemPerderOQueFoiDigitado)
{
    paginaDados();
    clica(botao("BtnMdNovo"));
    digita(m_tela->EdtNome, QStringLiteral("João Lima")); // the unique name is taken
    clica(botao("BtnMdSalvar"));
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Não foi possível salvar os dados.\nMotivo: "))) << mensagens().ultimo().toStdString();
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("João Lima"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploPessoa")).toInt(), 3);
    // The insert throws before GravaEvento is reached, so no event may tell of a record that does
    // not exist.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos")).toInt(), 0);
    QFile log(CaminhoLogErro());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    const QString texto = QString::fromUtf8(log.readAll());
    // The entry holds the user's code and then the class and method where the error was caught.
    EXPECT_TRUE(texto.contains(QStringLiteral(" | 7 | TFrmCdExemplo.BtnMdSalvarClick | "))) << texto.toStdString();
    // The user can correct the name and save.
    m_tela->EdtNome->selectAll();
    digita(m_tela->EdtNome, QStringLiteral("Joana Lima"));
    clica(botao("BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploPessoa")).toInt(), 4);
}

TEST_F(Cadastro, ConexaoPerdidaAoSalvarPedeRepetirEOSalvarSeguinteFunciona)
{
    paginaDados();
    clica(botao("BtnMdNovo"));
    digita(m_tela->EdtNome, QStringLiteral("Carla Dias"));
    // Closes the connection behind the screen's back, so the save is the first to notice.
    DModulo->Conexao().close();
    // Queued before the click: the answer accepts the offer to try the connection again.
    mensagens().responde({true});
    clica(botao("BtnMdSalvar"));
    // The reconnection message, not the save failure; what was typed stays.
    ASSERT_EQ(mensagens().registros().size(), 1u);
    EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::ErroRepetir);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("A conexão com o banco de dados foi perdida."))) << mensagens().ultimo().toStdString();
    // The answer brought the connection back but did not repeat the save; the screen is still in
    // New and the user clicks Salvar once more.
    EXPECT_TRUE(DModulo->conexaoResponde());
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Carla Dias"));
    clica(botao("BtnMdSalvar"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    // Exactly one row: the interrupted attempt left nothing behind.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploPessoa WHERE nmPessoa = 'Carla Dias'")).toInt(), 1);
}

// A refusal at the question changes nothing. A confirmation removes the row, writes the event,
// reads the list again and shows its first record.
TEST_F(Cadastro, ExcluiDepoisDaConfirmacao)
{
    paginaDados();
    // By name the list holds codes 2, 1, 3, so one step from the first row reaches code 1, the one
    // checked in the queries below.
    clica(botao("BtnMdProximo")); // Maria Souza
    mensagens().responde({false});
    clica(botao("BtnMdExcluir"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Confirma a exclusão desta pessoa?"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploPessoa")).toInt(), 3);
    // The previous answer was used up by the first question, so a second one is queued.
    mensagens().responde({true});
    clica(botao("BtnMdExcluir"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Pessoa excluída com sucesso!"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploPessoa WHERE cdPessoa = 1")).toInt(), 0);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE dsLancamento = '1'")).toInt(), 1);
    // The list is read again and the data page shows its first record.
    EXPECT_EQ(nomesListados(), (QStringList{QStringLiteral("João Lima"), QStringLiteral("Márcio Alves")}));
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("João Lima"));
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
}

// A deletion the database refuses is told with its reason in the program's words (never the
// engine's), and the list is read again all the same: a record added meanwhile shows up.
TEST_F(Cadastro, ExclusaoQueFalhaAvisaEReleALista)
{
    paginaDados();
    clica(botao("BtnMdProximo")); // Maria Souza
    // Makes the database refuse deletions on this table, so the failure comes from the engine and
    // not from the screen.
    recusa(QStringLiteral("ExemploPessoa"), QStringLiteral("DELETE"));
    // Written without the screen knowing; its name can reach the list only if the list is read
    // again after the failure.
    zv::db::executa(db(), QStringLiteral("INSERT INTO ExemploPessoa (cdPessoa, nmPessoa) VALUES (9, 'Ana Costa')"));
    mensagens().responde({true});
    clica(botao("BtnMdExcluir"));
    // The confirmation question comes first and the warning second.
    ASSERT_EQ(mensagens().registros().size(), 2u);
    EXPECT_EQ(mensagens().registros().back().tipo, zv::Mensagens::Tipo::Aviso);
    EXPECT_TRUE(mensagens().ultimo().startsWith(QStringLiteral("Não foi possível excluir o registro.\nMotivo: ")))
        << mensagens().ultimo().toStdString();
    // The word belongs to the engine's text and must not reach the user.
    EXPECT_FALSE(mensagens().ultimo().contains(QStringLiteral("recusado"))) << mensagens().ultimo().toStdString();
    // Three original rows plus the one added above: the deletion took nothing away.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploPessoa")).toInt(), 4);
    EXPECT_TRUE(nomesListados().contains(QStringLiteral("Ana Costa"))) << nomesListados().join(QLatin1Char(',')).toStdString();
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
}

TEST_F(Cadastro, SemDireitoNadaMudaEAVoltaANavegacao)
{
    // The rights are taken away after the screen opened, so they must be read at the click and not
    // remembered from the opening.
    concede("----");
    paginaDados();
    for (const char* b : {"BtnMdNovo", "BtnMdAlterar", "BtnMdExcluir"}) {
        // Emptied for each button, so the comparison sees the messages of that one click.
        mensagens().limpa();
        clica(botao(b));
        EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Acesso Negado!")}) << b;
        EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao)) << b;
        EXPECT_TRUE(m_tela->EdtNome->isReadOnly()) << b;
        EXPECT_TRUE(botao("BtnMdNovo")->isEnabled()) << b;
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploPessoa")).toInt(), 3);
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("João Lima"));
}

// Sets Status by hand and turns the pages to check which buttons each combination leaves on.
TEST_F(Cadastro, MudancaDePaginaSegueOStatus)
{
    using S = TFrmMdCadastro;
    const QStringList edicao{QStringLiteral("Salvar"), QStringLiteral("Cancelar"), QStringLiteral("Sair")};
    // Changing to the data page while changing keeps the editing buttons.
    m_tela->PgCtrolMdCadastro->setCurrentWidget(m_tela->TBSheetMdCdRelatorio);
    // Set from the print page, so going to the data page below is a real change of page and runs
    // its step.
    m_tela->Status = S::Alterar;
    paginaDados();
    EXPECT_EQ(habilitados(), edicao);
    // Two states at once leave the buttons as they were.
    m_tela->Status = S::TipoStatus(S::Novo) | S::Alterar;
    // With Novo and Alterar both set, neither case applies, so the buttons of the previous state
    // must still be there.
    m_tela->PgCtrolMdCadastro->setCurrentWidget(m_tela->TBSheetMdCdRelatorio);
    processa();
    EXPECT_EQ(habilitados(), edicao);
    // The list page always means browsing; focus on the filter with its text selected.
    m_tela->edtConsulta->setText(QStringLiteral("m"));
    m_tela->PgCtrolMdCadastro->setCurrentWidget(m_tela->TBSheetMdCadastroConsulta);
    processa();
    // Going to the list drops the editing flags without a question, because the page was turned by
    // code and not with a click.
    EXPECT_EQ(m_tela->Status, S::TipoStatus(S::Padrao));
    EXPECT_EQ(QApplication::focusWidget(), m_tela->edtConsulta);
    EXPECT_EQ(m_tela->edtConsulta->selectedText(), QStringLiteral("m"));
    // The print page while browsing: printing on; the screen prints with its options.
    m_tela->PgCtrolMdCadastro->setCurrentWidget(m_tela->TBSheetMdCdRelatorio);
    processa();
    EXPECT_TRUE(botao("BtnMdImprimir")->isEnabled());
    m_tela->RbOrdemCodigo->setChecked(true);
    foto(m_tela, QStringLiteral("cadastro-impressao.png"));
    clica(botao("BtnMdImprimir"));
    // Proves that the option chosen on the page is the one read when the button is pressed.
    EXPECT_EQ(m_tela->impressoes, QStringList{QStringLiteral("codigo")});
}

TEST_F(Cadastro, F1AbreAAjudaDaTela)
{
    QList<int> contextos;
    // The number returned goes to the fixture, whose TearDown takes the handler off before another
    // test can call it.
    m_ajuda = TFrmMdCadastro::ajudas().registra([&](int c) { contextos << c; });
    EXPECT_EQ(m_tela->Help1->shortcut(), QKeySequence(Qt::Key_F1));
    EXPECT_EQ(m_tela->Help1->text(), QStringLiteral("Ajuda..."));
    m_tela->Help1->trigger();
    // One key press gives two calls, the base's context 0 followed by the screen's own.
    EXPECT_EQ(contextos, (QList<int>{0, 41}));
}

// Closing emits fechado once, frees the screen and takes its window out of the main window.
TEST_F(Cadastro, FecharAvisaQuemAbriuELiberaATela)
{
    int avisos = 0;
    QObject::connect(m_tela, &TTelaMdi::fechado, [&] { ++avisos; });
    // Turns null when the screen is destroyed, which a plain pointer could not show.
    QPointer<TFrmCdExemplo> tela = m_tela;
    clica(botao("BtnMdSair"));
    // The screen is freed through a deferred deletion, which ordinary event processing does not
    // deliver here, so it is sent explicitly.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(avisos, 1);
    EXPECT_TRUE(tela.isNull());
    EXPECT_TRUE(m_principal->mdi()->subWindowList().isEmpty());
}

// Closing while a record is being typed asks whether to save. The cases cover the three answers
// and both ways of closing, the window's own button and Sair.
TEST_F(Cadastro, FecharDuranteAEdicaoPerguntaSeSalva)
{
    using B = zv::Mensagens::Botao;
    const QString pergunta = QStringLiteral("Deseja salvar as alterações antes de fechar?");
    // Browsing: the window closes without a question.
    {
        // A second screen next to the fixture's; each case opens its own, since a successful close
        // destroys it.
        QPointer<TFrmCdExemplo> t = new TFrmCdExemplo;
        t->mostra();
        processa();
        t->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(t.isNull());
        EXPECT_TRUE(mensagens().textos().isEmpty());
    }
    struct Caso {
        const char* nome;
        B resposta;
        const char* digitado;
        bool pelaJanela; // the window's close button, else Sair
        bool fecha;
        int pessoas;
        // Null when the question is the only message expected.
        const char* aviso;
    };
    // The cases share one table, so their order counts: the first three leave three people and the
    // last one makes four. It also has to be last because the name it saves is unique.
    const Caso casos[] = {
        {"Cancelar mantém a janela e o que foi digitado", B::Cancelar, "Beatriz Reis", true, false, 3, nullptr},
        {"Não descarta", B::Nao, "Beatriz Reis", false, true, 3, nullptr},
        {"Sim sem o nome avisa e mantém a janela", B::Sim, "", true, false, 3,
         "Você não preencheu os campos obrigatórios!\nPreencha o campo \"Nome\"."},
        {"Sim salva e fecha", B::Sim, "Beatriz Reis", false, true, 4, "Inclusão Ok!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        QPointer<TFrmCdExemplo> t = new TFrmCdExemplo;
        t->mostra();
        processa();
        t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
        clica(acha<QPushButton>(t, QStringLiteral("BtnMdNovo")));
        digita(t->EdtCidade, QStringLiteral("Toledo"));
        // The empty name of the third case leaves the required field blank, so answering Sim runs
        // into the warning and the window must stay open.
        if (*c.digitado)
            digita(t->EdtNome, QString::fromUtf8(c.digitado));
        // Cleared first and answered next, so that the first entry recorded is the closing
        // question.
        mensagens().limpa();
        mensagens().responde({c.resposta});
        if (c.pelaJanela)
            t->janelaMdi()->close();
        else
            clica(acha<QPushButton>(t, QStringLiteral("BtnMdSair")));
        processa();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(mensagens().registros().empty());
        const auto& q = mensagens().registros().front();
        EXPECT_EQ(q.texto, pergunta);
        EXPECT_TRUE(q.comCancelar);
        EXPECT_EQ(q.padrao, B::Sim);
        // The question alone, or the question followed by what the save had to say.
        EXPECT_EQ(mensagens().registros().size(), c.aviso ? 2u : 1u);
        if (c.aviso) {
            EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(c.aviso));
        }
        EXPECT_EQ(t.isNull(), c.fecha);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploPessoa")).toInt(), c.pessoas);
        // The QPointer is null once the window closed, so the checks on a kept window apply to the
        // other cases only.
        if (!t)
            continue;
        // Still editing, with what was typed.
        EXPECT_TRUE(t->isVisible());
        EXPECT_EQ(t->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
        EXPECT_EQ(t->EdtCidade->text(), QStringLiteral("Toledo"));
        EXPECT_EQ(t->EdtNome->text(), QString::fromUtf8(c.digitado));
        // The kept window is still in New and would ask again; answering Não closes it, so it does
        // not stay open into the next case.
        mensagens().responde({B::Nao});
        t->fecha();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(t.isNull());
    }
}

// A click on the list tab while a record is being typed asks about it, as closing does: Cancelar
// stays on the record with what was typed, Não discards it, Sim saves it; then the list.
TEST_F(Cadastro, AbaDaListaDuranteAEdicaoPerguntaSeSalva)
{
    using B = zv::Mensagens::Botao;
    struct Caso {
        const char* nome;
        B resposta;
        bool naLista;
        int pessoas;
    };
    // The first two answers write nothing; only the last takes the count from three to four, and
    // it must come last because the same unique name is typed in every case.
    const Caso casos[] = {
        {"Cancelar fica no registro", B::Cancelar, false, 3},
        {"Não descarta", B::Nao, true, 3},
        {"Sim salva", B::Sim, true, 4},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        paginaDados();
        clica(botao("BtnMdNovo"));
        digita(m_tela->EdtNome, QStringLiteral("Beatriz Reis"));
        digita(m_tela->EdtCidade, QStringLiteral("Toledo"));
        mensagens().limpa();
        mensagens().responde({c.resposta});
        // Real mouse events on the tab bar are needed: the question belongs to a user's click,
        // while setCurrentWidget from code turns the page without it.
        QTabBar* abas = m_tela->PgCtrolMdCadastro->tabBar();
        const QPoint p = abas->tabRect(m_tela->PgCtrolMdCadastro->indexOf(m_tela->TBSheetMdCadastroConsulta)).center();
        QMouseEvent aperta(QEvent::MouseButtonPress, p, abas->mapToGlobal(p), Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(abas, &aperta);
        QMouseEvent solta(QEvent::MouseButtonRelease, p, abas->mapToGlobal(p), Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(abas, &solta);
        processa();
        ASSERT_FALSE(mensagens().registros().empty());
        EXPECT_EQ(mensagens().registros().front().texto, QStringLiteral("Deseja salvar as alterações?"));
        EXPECT_TRUE(mensagens().registros().front().comCancelar);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploPessoa")).toInt(), c.pessoas);
        // The page itself must not have moved when the answer was Cancelar.
        EXPECT_EQ(m_tela->PgCtrolMdCadastro->currentWidget(),
                  c.naLista ? m_tela->TBSheetMdCadastroConsulta : m_tela->TBSheetMdCadastroDados);
        if (!c.naLista) {
            EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
            EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Beatriz Reis"));
            EXPECT_EQ(m_tela->EdtCidade->text(), QStringLiteral("Toledo"));
            EXPECT_TRUE(botao("BtnMdSalvar")->isEnabled());
            // Ends the inclusion that was kept, so the next case starts from browsing.
            clica(botao("BtnMdCancelar"));
        } else {
            EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
        }
    }
}

namespace {
// A screen whose page step sends the user to the list (a page his right keeps closed).
class TFrmCdExemploRedireciona : public TFrmCdExemplo {
protected:
    void PgCtrolMdCadastroChange() override
    {
        // By now the print page is already current; turning to the list from here is a second
        // change nested in the first. Returning leaves out the base step for a page that is no
        // longer shown.
        if (PgCtrolMdCadastro->currentWidget() == TBSheetMdCdRelatorio) {
            PgCtrolMdCadastro->setCurrentWidget(TBSheetMdCadastroConsulta);
            return;
        }
        TFrmCdExemplo::PgCtrolMdCadastroChange();
    }
};
} // namespace

// A screen's own step that turns to the list is the screen's: no question, and the list then
// works as the screen's rule says.
TEST_F(Cadastro, PassoDaPropriaTelaParaAListaNaoPergunta)
{
    QPointer<TFrmCdExemploRedireciona> t = new TFrmCdExemploRedireciona;
    t->mostra();
    processa();
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    // Set by hand, so a question would be due if the step were taken for a click on the list tab.
    t->Status = TFrmMdCadastro::Novo;
    mensagens().limpa();
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCdRelatorio);
    processa();
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroConsulta);
    // The redirected page change still ends in the base's rule for the list, which sets browsing.
    EXPECT_EQ(t->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
    t->fecha();
}

// Tab to Salvar and Enter saves, as Space does; Enter on Cancelar cancels.
TEST_F(Cadastro, EnterNoBotaoComFocoOPressiona)
{
    zv::FiltroTeclado::instala();
    // The keyboard filter serves the whole program, so its mode is put back when the test ends,
    // including when an assertion leaves early.
    const auto semEnter = qScopeGuard([] { zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::SemEnter); });
    paginaDados();
    clica(botao("BtnMdNovo"));
    digita(m_tela->EdtNome, QStringLiteral("Beatriz Reis"));
    botao("BtnMdSalvar")->setFocus(Qt::TabFocusReason);
    processa();
    // Drops earlier messages, so the list compared below holds just what the Enter caused.
    mensagens().limpa();
    tecla(botao("BtnMdSalvar"), Qt::Key_Return);
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploPessoa WHERE nmPessoa = 'Beatriz Reis'")).toInt(), 1);

    clica(botao("BtnMdAlterar"));
    digita(m_tela->EdtCidade, QStringLiteral("Cascavel"));
    botao("BtnMdCancelar")->setFocus(Qt::TabFocusReason);
    processa();
    // The keypad's Enter is a different key code with its own modifier; it has to press the
    // focused button too.
    tecla(botao("BtnMdCancelar"), Qt::Key_Enter, Qt::KeypadModifier);
    processa();
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
    // The typed city was discarded: Enter pressed Cancelar and not Salvar.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM ExemploPessoa WHERE dsCidade = 'Cascavel'")).toInt(), 0);
}

// A registered look-up list is filled again when its window becomes active again, keeping the
// choice and the typed text, and dropping a choice whose record no longer exists.
TEST_F(Cadastro, ListasAuxiliaresRecarregamQuandoAJanelaVoltaAFicarAtiva)
{
    QPointer<TFrmCdExemploLista> t = new TFrmCdExemploLista;
    t->mostra();
    processa();
    QMdiArea* area = m_principal->mdi();
    ASSERT_EQ(area->activeSubWindow(), t->janelaMdi());
    // Opening fills the list once.
    EXPECT_EQ(t->preenchimentos, 1);
    // Opening may activate the window more than once, so only a minimum is asked; the exact
    // comparison further down starts from the value stored next.
    EXPECT_GE(t->ativacoes, 1);
    const int ativacoes = t->ativacoes;
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    clica(acha<QPushButton>(t, QStringLiteral("BtnMdNovo")));
    digita(t->EdtNome, QStringLiteral("Rui Prado"));
    t->CbxIndicado->setCurrentIndex(t->CbxIndicado->findText(QStringLiteral("Maria Souza")));
    // Taken after the choice was made, so any later difference would come from the refill.
    const int trocas = t->trocasDoIndicado;

    // Another window registers a person meanwhile; back in this one, it is in the list and the
    // choice and the typed name are kept, without the screen seeing a change of choice.
    area->setActiveSubWindow(m_tela->janelaMdi());
    processa();
    zv::db::executa(db(), QStringLiteral("INSERT INTO ExemploPessoa (cdPessoa, nmPessoa) VALUES (9, 'Zélia Nova')"));
    area->setActiveSubWindow(t->janelaMdi());
    processa();
    // One return to the window means one refill, on top of the one at opening.
    EXPECT_EQ(t->preenchimentos, 2);
    EXPECT_EQ(t->ativacoes, ativacoes + 1);
    EXPECT_NE(t->CbxIndicado->findText(QStringLiteral("Zélia Nova")), -1);
    EXPECT_EQ(t->CbxIndicado->currentText(), QStringLiteral("Maria Souza"));
    // The data is checked besides the text: the choice must still stand for the same code after
    // the items were rebuilt.
    EXPECT_EQ(t->CbxIndicado->currentData().toInt(), 1);
    // Clearing and refilling a combo changes its index several times; the screen must see none of
    // that, or its reaction to a choice would run without the user.
    EXPECT_EQ(t->trocasDoIndicado, trocas);
    EXPECT_EQ(t->EdtNome->text(), QStringLiteral("Rui Prado"));
    EXPECT_EQ(t->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));

    // A chosen entry deleted elsewhere is no longer offered.
    area->setActiveSubWindow(m_tela->janelaMdi());
    processa();
    zv::db::executa(db(), QStringLiteral("DELETE FROM ExemploPessoa WHERE cdPessoa = 1"));
    area->setActiveSubWindow(t->janelaMdi());
    processa();
    EXPECT_EQ(t->CbxIndicado->findText(QStringLiteral("Maria Souza")), -1);
    // No choice at all, and not the neighbour that moved into the deleted entry's position.
    EXPECT_EQ(t->CbxIndicado->currentIndex(), -1);
    // The screen is still in New, so closing asks; Não throws the typing away.
    mensagens().responde({zv::Mensagens::Botao::Nao});
    t->fecha();
}

TEST_F(Cadastro, RotulosDosCamposObrigatoriosTemAsterisco)
{
    // The example's caption already ends with the mark; a field marked later gets it; unmarking takes it off.
    auto rotulo = [&](QWidget* campo) {
        // Finds the caption through the label's buddy, as no name links a label to its field here;
        // a field without a label gives an empty text.
        for (QLabel* l : m_tela->findChildren<QLabel*>())
            if (l->buddy() == campo)
                return l->text();
        return QString();
    };
    EXPECT_EQ(rotulo(m_tela->EdtNome), QStringLiteral("Nome *"));
    EXPECT_EQ(rotulo(m_tela->EdtCidade), QStringLiteral("Cidade"));
    MarcaObrigatorio(m_tela->EdtCidade);
    EXPECT_EQ(rotulo(m_tela->EdtCidade), QStringLiteral("Cidade *"));
    // The name used in warnings leaves out the mark that the caption shows.
    EXPECT_EQ(NomeCampo(m_tela->EdtCidade), QStringLiteral("Cidade"));
    MarcaObrigatorio(m_tela->EdtCidade, false);
    EXPECT_EQ(rotulo(m_tela->EdtCidade), QStringLiteral("Cidade"));

    // A screen that marks its fields before their captions exist gets the mark when it opens.
    auto* t = new TFrmCdExemplo;
    auto* campo = new QLineEdit(t->TBSheetMdCadastroDados);
    // No label has this field as its buddy yet, so the mark has nothing to go on until the screen
    // is shown.
    MarcaObrigatorio(campo);
    auto* l = new QLabel(QStringLiteral("&Padrinho"), t->TBSheetMdCadastroDados);
    l->setBuddy(campo);
    static_cast<QFormLayout*>(t->TBSheetMdCadastroDados->layout())->addRow(l, campo);
    t->mostra();
    processa();
    EXPECT_EQ(l->text(), QStringLiteral("&Padrinho *"));
    // Both the shortcut's ampersand and the mark are left out of the name, while the caption keeps
    // them.
    EXPECT_EQ(NomeCampo(campo), QStringLiteral("Padrinho"));
    t->fecha();
}

// The screen's buttons and the menu bar share Alt letters. The active window's button must win
// every time, with no menu opening.
TEST_F(Cadastro, TeclasDeAtalhoDaJanelaAtivaVencemAsDoMenu)
{
    // Without the menu there would be no competing owner of the keys and the test would prove
    // nothing.
    MontaMenuPrincipal(*m_principal);
    processa();
    paginaDados();
    auto alt = [&](int k) {
        // Keys go to the focused widget as real ones would; the screen takes them when nothing has
        // the focus.
        QWidget* foco = QApplication::focusWidget() ? QApplication::focusWidget() : m_tela;
        tecla(foco, k, Qt::AltModifier);
        processa();
        // The menu bar opened nothing.
        EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << k;
        // Closes a menu that opened by mistake, so one failure does not swallow the keys that
        // follow.
        if (QWidget* aberto = QApplication::activePopupWidget())
            aberto->close();
    };
    // Each key twice: Qt would take turns between two owners of one key.
    for (int vez = 0; vez < 2; ++vez) {
        clica(botao("BtnMdPrimeiro"));
        alt(Qt::Key_M); // Últi&mo, not &Movimentação
        // Row 2 is the last of three; the round started on row 0, so the move can be seen.
        EXPECT_EQ(m_tela->linhaAtual(), 2);
        alt(Qt::Key_A); // &Alterar, not &Ajuda
        EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Alterar));
        alt(Qt::Key_C); // &Cancelar, not &Cadastros
        EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
    }
    QPointer<TFrmCdExemplo> tela = m_tela;
    // The round ended in browsing, so closing by key asks no question.
    alt(Qt::Key_R); // Sai&r, not &Relatórios
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(tela.isNull());
}

// Browsing the data page with the keys while another station deletes records: Pró&ximo onto a
// record gone shows the one after it, An&terior the one before it (both used to show the list's
// first record).
TEST_F(Cadastro, RegistroExcluidoPorOutraEstacaoLevaAoVizinho)
{
    // Four more people with codes 4 to 7 give the list seven names, enough to have neighbours on
    // both sides of a deleted one.
    for (const char* nome : {"Ana Dias", "Bruno Reis", "Carla Melo", "Diego Paz"})
        Consulta(db(), QStringLiteral("INSERT INTO ExemploPessoa (cdPessoa, nmPessoa, dsCidade) VALUES "
                                      "((SELECT MAX(cdPessoa) + 1 FROM ExemploPessoa), :n, 'Ponta Grossa')"))
            .executa({{"n", QString::fromLatin1(nome)}});
    m_tela->AtualizaConsulta();
    ASSERT_EQ(nomesListados(), (QStringList{QStringLiteral("Ana Dias"), QStringLiteral("Bruno Reis"), QStringLiteral("Carla Melo"),
                                            QStringLiteral("Diego Paz"), QStringLiteral("João Lima"), QStringLiteral("Maria Souza"),
                                            QStringLiteral("Márcio Alves")}));
    // Starts on row 2, in the middle of the list, so both directions have records to go to.
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("nmPessoa"), QStringLiteral("Carla Melo")));
    paginaDados();
    ASSERT_EQ(m_tela->EdtNome->text(), QStringLiteral("Carla Melo"));
    // Deletes through a second connection, so this screen's list keeps showing the record until it
    // looks for it.
    const auto outraEstacaoExclui = [this](const char* nome) {
        zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM ExemploPessoa WHERE nmPessoa = :n"),
                        {{"n", QString::fromUtf8(nome)}});
    };
    const auto alt = [](int k) {
        tecla(QApplication::focusWidget(), k, Qt::AltModifier);
        processa();
    };
    outraEstacaoExclui("Diego Paz");
    alt(Qt::Key_X);
    // From row 2 the next row, 3, is gone, so the one that stood on row 4 must show, on the page
    // and in the list alike.
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("João Lima"));
    EXPECT_EQ(m_tela->valorAtual(QStringLiteral("nmPessoa")).toString(), QStringLiteral("João Lima"));
    outraEstacaoExclui("Carla Melo");
    alt(Qt::Key_T);
    // Going back, the record before the current one was just deleted, so the page lands on the one
    // before that.
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Bruno Reis"));
    // The last record gone, going on: the list's last record stays.
    alt(Qt::Key_M);
    ASSERT_EQ(m_tela->EdtNome->text(), QStringLiteral("Márcio Alves"));
    alt(Qt::Key_T);
    ASSERT_EQ(m_tela->EdtNome->text(), QStringLiteral("Maria Souza"));
    outraEstacaoExclui("Márcio Alves");
    alt(Qt::Key_X);
    // Nothing follows the deleted last record, so the step ends on the last one that remains,
    // which is where it started.
    EXPECT_EQ(m_tela->EdtNome->text(), QStringLiteral("Maria Souza"));
    // Seven names less the three deleted: the moves also refreshed the list.
    EXPECT_EQ(nomesListados(), (QStringList{QStringLiteral("Ana Dias"), QStringLiteral("Bruno Reis"), QStringLiteral("João Lima"),
                                            QStringLiteral("Maria Souza")}));
}

// Either Enter key moves on from a registry field: the numeric keypad's Enter (Key_Enter with the
// keypad modifier) as the main keyboard's (it used to leave the focus where it was).
TEST_F(Cadastro, EnterDoTecladoNumericoPassaAoProximoCampo)
{
    zv::FiltroTeclado::instala();
    // The tests after this one go on without the Enter-to-Tab step, as before it.
    const auto semEnter = qScopeGuard([] { zv::FiltroTeclado::instancia().defineModo(zv::FiltroTeclado::Modo::SemEnter); });
    paginaDados();
    // New is started with its own key, Alt+N, sent to whatever holds the focus.
    tecla(QApplication::focusWidget() ? QApplication::focusWidget() : m_tela, Qt::Key_N, Qt::AltModifier);
    ASSERT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
    // Two key codes for the same intent; the keypad's also carries a modifier, and a filter that
    // looks at just one code or demands no modifiers would miss it.
    const struct {
        const char* nome;
        int tecla;
        Qt::KeyboardModifiers mod;
    } teclas[] = {{"Enter", Qt::Key_Return, Qt::NoModifier}, {"Enter do teclado numérico", Qt::Key_Enter, Qt::KeypadModifier}};
    for (const auto& t : teclas) {
        SCOPED_TRACE(t.nome);
        // The previous round left the focus on the next field, so it is brought back before the
        // key is tried again.
        m_tela->EdtNome->setFocus();
        processa();
        digita(m_tela->EdtNome, QStringLiteral("A"));
        tecla(m_tela->EdtNome, t.tecla, t.mod, QStringLiteral("\r"));
        processa();
        EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtCidade);
    }
}

// A page larger than the work area must not push the window or its buttons out of sight; the page
// scrolls instead.
TEST_F(Cadastro, JanelaCabeNaAreaDeTrabalhoComOsBotoesVisiveis)
{
    // The work area of a maximised main window at 1366×768.
    m_principal->resize(1366, 768);
    processa();
    // A child window's geometry is given in the coordinates of this viewport, which makes the two
    // rectangles comparable.
    QWidget* area = m_principal->mdi()->viewport();
    const QRect visivel = area->rect();
    auto* t = new TFrmCdExemplo;
    // 1500 by 1000 exceeds the 1366 by 768 main window both ways, so a window sized to its content
    // could not fit.
    t->TBSheetMdCadastroDados->setMinimumSize(1500, 1000);
    t->mostra();
    processa();
    QMdiSubWindow* janela = t->janelaMdi();
    ASSERT_NE(janela, nullptr);
    EXPECT_TRUE(visivel.contains(janela->geometry())) << janela->geometry().width() << "x" << janela->geometry().height();
    QPushButton* sair = acha<QPushButton>(t, QStringLiteral("BtnMdSair"));
    // The button sits deep inside the child window, so its corner is translated to the viewport
    // before comparing.
    const QRect rSair(sair->mapTo(area, QPoint(0, 0)), sair->size());
    EXPECT_TRUE(visivel.contains(rSair));
    EXPECT_TRUE(sair->isVisible());
    // The pages scroll instead.
    t->PgCtrolMdCadastro->setCurrentWidget(t->TBSheetMdCadastroDados);
    processa();
    EXPECT_TRUE(t->SbxPaginas->verticalScrollBar()->isVisible());
    foto(m_principal, QStringLiteral("cadastro-1366x768.png"));
    t->fecha();
}

// Cascade has to bring back windows in any state: maximised, minimised and hidden ones all end up
// normal, visible and inside the work area.
TEST_F(Cadastro, CascataTrazDeVoltaTodasAsJanelas)
{
    // The cascade action is part of the menu, so the menu is built before it can be found and
    // triggered.
    MontaMenuPrincipal(*m_principal);
    m_principal->resize(1366, 768);
    processa();
    QMdiArea* area = m_principal->mdi();
    QList<TFrmCdExemplo*> telas{m_tela};
    for (int i = 0; i < 3; ++i) {
        auto* t = new TFrmCdExemplo;
        // Separate names tell the four screens apart in the trace of a failure.
        t->setObjectName(QStringLiteral("FrmCdExemplo%1").arg(i));
        t->mostra();
        telas << t;
    }
    processa();
    // One maximised over the others, one minimised, one hidden.
    telas[1]->janelaMdi()->showMaximized();
    telas[2]->janelaMdi()->showMinimized();
    telas[3]->janelaMdi()->hide();
    // The maximised window is made the active one, the case in which it covers the others.
    area->setActiveSubWindow(telas[1]->janelaMdi());
    processa();
    acha<QAction>(m_principal, QStringLiteral("MiCascata"))->trigger();
    processa();
    // Collects the top edges; a set drops equal values, so four windows must leave four entries.
    QSet<int> topos;
    for (TFrmCdExemplo* t : telas) {
        QMdiSubWindow* j = t->janelaMdi();
        SCOPED_TRACE(t->objectName().toStdString());
        EXPECT_TRUE(j->isVisible());
        EXPECT_FALSE(j->isMinimized() || j->isMaximized());
        EXPECT_TRUE(area->viewport()->rect().contains(j->geometry()));
        topos.insert(j->y());
    }
    // Each a step below the one before: every title bar shows.
    EXPECT_EQ(topos.size(), telas.size());
    foto(m_principal, QStringLiteral("cascata.png"));
    // Closes the three screens opened here and leaves the first, which is the fixture's.
    for (TFrmCdExemplo* t : telas.mid(1))
        t->fecha();
}

#include "tst_mdcadastro.moc"
