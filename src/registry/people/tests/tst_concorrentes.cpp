/*
 * Drives the competitor window through its buttons, pages and list filters, then checks four
 * results: what the screen shows, what the Concorrente table holds, which messages appeared and
 * which events were logged. The fixture seeds two rows before each test, and abreTela() must run
 * before anything that touches the window. Stored values are read back by separate SQL in linha(),
 * while listados() reads the window's own query, so a screen that disagrees with the table is
 * caught. The later tests make the database refuse writes, or change rows from a second station
 * while an edit or delete is under way.
 */
#include "people/parametros/CdConcorrencia.h"
#include "platform/db/CopiaRegistro.h"
#include "TesteParametros.h"
#include "platform/db/Relogio.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QSqlQueryModel>

using namespace zv::teste;

namespace {

// Fixture shared by the tests: known rows, a way to open the window and click its buttons, and two
// ways to read results back.
class Concorrentes : public TesteParametros {
protected:
    void SetUp() override
    {
        TesteParametros::SetUp();
        // Keys given by the database: 1, 2 and 3; the highest is deleted, so the next key is 4
        // while the largest code plus one is 3.
        for (const char* nome : {"Loja Bela", "Casa Real", "Mega Centro"})
            sql(QStringLiteral("INSERT INTO Concorrente (nmConcorrente, dsTelefone) VALUES (:n, '3333-0000')"), {{"n", QString::fromUtf8(nome)}});
        // This leaves Loja Bela with code 1 and Casa Real with code 2; the tests below use these
        // codes and the count of two directly.
        sql(QStringLiteral("DELETE FROM Concorrente WHERE nmConcorrente = 'Mega Centro'"));
    }
    // The default grants all five mode letters; only the print test passes fewer. Sets m_tela,
    // which clica() and listados() use without checking.
    void abreTela(const QString& modos = QStringLiteral("VNAEI")) { m_tela = abre<TFrmCdConcorrencia>("miCdConcorrencia", 119, modos); }
    void clica(const char* nome) { zv::teste::clica(botao(m_tela, nome)); }
    // Column 1 is the name, since columns count from zero and the first is the code.
    QStringList listados() { return textos(m_tela->ADOQryConsulta, 1); }
    // "nome|telefone|dtCadastro" of a competitor.
    QString linha(int codigo)
    {
        zv::db::Consulta q(db(), QStringLiteral("SELECT nmConcorrente, dsTelefone, dtCadastro FROM Concorrente WHERE cdConcorrente = :c"));
        q.executa({{"c", codigo}});
        // A missing row gives an empty string, which is how the tests prove that a code is absent.
        // A row that exists gives at least the two bars.
        if (!q.proxima())
            return {};
        return q.valor(0).toString() + QLatin1Char('|') + q.valor(1).toString() + QLatin1Char('|')
            + zv::db::momentoDe(q.valor(2)).toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"));
    }

    // Null until abreTela() runs, and replaced each time it opens the window again.
    TFrmCdConcorrencia* m_tela = nullptr;
};

} // namespace

TEST_F(Concorrentes, AbreDoMenuSemFiltroEscolhido)
{
    abreTela();
    ASSERT_NE(m_tela, nullptr);
    EXPECT_EQ(m_tela->janelaMdi()->windowTitle(), QStringLiteral("Cadastro dos Concorrentes"));
    EXPECT_EQ(m_tela->PgCtrolMdCadastro->currentWidget(), m_tela->TBSheetMdCadastroConsulta);
    // An index of -1 means that no entry of the combo box is selected.
    EXPECT_EQ(m_tela->CmbConsulta->currentIndex(), -1);
    QStringList filtros;
    for (int i = 0; i < m_tela->CmbConsulta->count(); ++i)
        filtros << m_tela->CmbConsulta->itemText(i);
    EXPECT_EQ(filtros, (QStringList{QStringLiteral("Todos"), QStringLiteral("Código"), QStringLiteral("Concorrente")}));
    EXPECT_EQ(titulos(m_tela->ADOQryConsulta), (QStringList{QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Telefone")}));
    // No filter chosen: no order either.
    QStringList semOrdem = listados();
    // Sorted here because rows from a query without an order may come in any sequence.
    semOrdem.sort();
    EXPECT_EQ(semOrdem, (QStringList{QStringLiteral("Casa Real"), QStringLiteral("Loja Bela")}));
    foto(m_tela->janelaMdi(), QStringLiteral("concorrentes-lista.png"));

    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    EXPECT_FALSE(m_tela->EdtConcorrente->isEnabled());
    EXPECT_FALSE(m_tela->EdtTelefone->isEnabled());
    EXPECT_TRUE(m_tela->EdtCdConcorrente->isReadOnly());
    EXPECT_EQ(acha<QLabel>(m_tela, QStringLiteral("LblConcorrente"))->text(), QStringLiteral("Nome *"));
    EXPECT_EQ(m_tela->EdtConcorrente->maxLength(), 20);
    EXPECT_EQ(m_tela->EdtTelefone->maxLength(), 20);
    foto(m_tela->janelaMdi(), QStringLiteral("concorrentes-dados.png"));
}

TEST_F(Concorrentes, FiltrosDaLista)
{
    struct Caso {
        int filtro;
        const char* texto;
        QStringList nomes;
    };
    // Casa Real comes first although its code is higher, so the chosen filter orders by name.
    // Letter case is ignored, and "%a" finds both rows although neither name holds a percent sign,
    // so a typed % works as a wildcard.
    const Caso casos[] = {
        {0, "", {"Casa Real", "Loja Bela"}},
        {1, "2", {"Casa Real"}},
        {2, "loja", {"Loja Bela"}},
        {2, "CASA r", {"Casa Real"}},
        {2, "%a", {"Casa Real", "Loja Bela"}},
    };
    abreTela();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.texto);
        m_tela->CmbConsulta->setCurrentIndex(c.filtro);
        m_tela->edtConsulta->setText(QString::fromUtf8(c.texto));
        m_tela->AtualizaConsulta();
        EXPECT_EQ(listados(), c.nomes);
    }
}

TEST_F(Concorrentes, IncluiMostraELogaOCodigoDadoPelaBase)
{
    abreTela();
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    clica("BtnMdNovo");
    // The proposal is the largest code plus one...
    EXPECT_EQ(m_tela->EdtCdConcorrente->text(), QStringLiteral("3"));
    EXPECT_TRUE(m_tela->EdtConcorrente->isEnabled());
    EXPECT_EQ(QApplication::focusWidget(), m_tela->EdtConcorrente);
    // The two leading spaces count towards the limit of 20, so typing stops after "Atacad". Saving
    // then trims them, which leaves the 18 characters expected in the table.
    digita(m_tela->EdtConcorrente, QStringLiteral("  Super Preço Atacadista Ltda"));
    EXPECT_EQ(m_tela->EdtConcorrente->text(), QStringLiteral("  Super Preço Atacad"));
    m_tela->EdtTelefone->setText(QStringLiteral("(31) 3222-1111"));
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Inclusão Ok!")});
    // ...but the row has the key the database gave it, and that is what is shown and logged.
    EXPECT_EQ(linha(4), QStringLiteral("Super Preço Atacad|(31) 3222-1111|16/03/2026 10:00:00"));
    // Nothing was stored under the proposed code 3.
    EXPECT_TRUE(linha(3).isEmpty());
    EXPECT_EQ(m_tela->EdtCdConcorrente->text(), QStringLiteral("4"));
    EXPECT_EQ(m_tela->valorAtual(QStringLiteral("cdConcorrente")).toInt(), 4);
    EXPECT_EQ(eventos(), QStringList{QStringLiteral("Cadastro de Concorrente|4||7")});
    EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
    EXPECT_FALSE(m_tela->EdtConcorrente->isEnabled());
}

TEST_F(Concorrentes, AlteraComOMomentoDaEstacaoEExcluiComOpcaoParametro)
{
    abreTela();
    m_tela->CmbConsulta->setCurrentIndex(0);
    m_tela->AtualizaConsulta();
    m_tela->BtnMdPrimeiroClick();
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    ASSERT_EQ(m_tela->EdtConcorrente->text(), QStringLiteral("Casa Real"));

    // The workstation's clock, not the server's.
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 4, 2), QTime(8, 30, 15)));
    clica("BtnMdAlterar");
    m_tela->EdtTelefone->setText(QStringLiteral("3444-5555"));
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Alteração Ok!")});
    EXPECT_EQ(linha(2), QStringLiteral("Casa Real|3444-5555|02/04/2026 08:30:15"));

    mensagens().limpa();
    // No answer is queued for the confirmation, and the delete still goes ahead.
    clica("BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão deste Concorrente?"),
                                                 QStringLiteral("Concorrente excluído com sucesso!")}));
    EXPECT_TRUE(linha(2).isEmpty());
    EXPECT_EQ(listados(), QStringList{QStringLiteral("Loja Bela")});
    EXPECT_EQ(m_tela->EdtConcorrente->text(), QStringLiteral("Loja Bela"));
    // Insert and change carry no option; the delete carries "7".
    EXPECT_EQ(eventos(), (QStringList{QStringLiteral("Alteração de Concorrente|2||7"), QStringLiteral("Exclusaão de Concorrente|2|7|7")}));
}

TEST_F(Concorrentes, FalhasDesfazemEAvisam)
{
    // One refused operation: the button that starts it, the SQL verb to refuse, the messages
    // expected in order, and the type of the last of them.
    struct Caso {
        const char* botao;
        const char* recusada;
        QStringList mensagens;
        zv::Mensagens::Tipo tipo;
    };
    const Caso casos[] = {
        {"BtnMdNovo", "INSERT", {"Inclusão Cancelada"}, zv::Mensagens::Tipo::Aviso},
        {"BtnMdAlterar", "UPDATE", {"Não foi possivel Alterar, tente novamente!"}, zv::Mensagens::Tipo::Informacao},
        {"BtnMdExcluir", "DELETE", {"Confirma a exclusão deste Concorrente?", "Você não  pode excluir este Concorrente!"},
         zv::Mensagens::Tipo::Aviso},
    };
    for (const Caso& c : casos)
        recusa(QStringLiteral("Concorrente"), QString::fromLatin1(c.recusada));
    abreTela();
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.botao);
        const QString antes = m_tela->EdtConcorrente->text();
        mensagens().limpa();
        clica(c.botao);
        // New and change only open the fields, so they need an edit and a save to reach the
        // database. Delete has already finished within its click and skips this block.
        if (m_tela->Status != TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao)) {
            m_tela->EdtConcorrente->setText(QStringLiteral("Outro"));
            clica("BtnMdSalvar");
        }
        EXPECT_EQ(mensagens().textos(), c.mensagens);
        // Only the last message is judged by type; for the delete, that passes over the
        // confirmation question.
        EXPECT_EQ(mensagens().registros().back().tipo, c.tipo);
        EXPECT_EQ(m_tela->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Padrao));
        // The typed "Outro" must be gone and the earlier record shown again.
        EXPECT_EQ(m_tela->EdtConcorrente->text(), antes);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Concorrente")).toInt(), 2);
        EXPECT_TRUE(eventos().isEmpty());
    }
}

TEST_F(Concorrentes, ImprimirSoConfereODireito)
{
    struct Caso {
        const char* modos;
        QStringList mensagens;
    };
    // The two cases differ only in the letter I: without it the click is denied, with it no
    // message appears.
    const Caso casos[] = {{"VNAE", {"Acesso Negado!"}}, {"VNAEI", {}}};
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.modos);
        // Cleared each round so that permissions from the previous case cannot affect the next
        // one.
        EstadoLogin().Permissoes = {};
        m_linhas = 0;
        abreTela(QString::fromLatin1(c.modos));
        mensagens().limpa();
        clica("BtnMdImprimir");
        EXPECT_EQ(mensagens().textos(), c.mensagens);
        fecha(QStringLiteral("miCdConcorrencia"));
    }
}

// Another station changed the competitor's phone while this one renames it: both stay; both renaming
// it refuses this one's save, naming the competitor; one deleted meanwhile is said to be gone.
TEST_F(Concorrentes, AlteracaoGuardaOQueOutraEstacaoFez)
{
    abreTela();
    ASSERT_NE(m_tela, nullptr);
    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdConcorrente"), 1));
    pagina(m_tela->PgCtrolMdCadastro, m_tela->TBSheetMdCadastroDados);
    clica("BtnMdAlterar");
    m_tela->EdtConcorrente->selectAll();
    digita(m_tela->EdtConcorrente, QStringLiteral("Loja Bela Centro"));
    // Written after this station began its edit and before it saves; that order creates the
    // conflict.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Concorrente SET dsTelefone = '3555-1111' WHERE cdConcorrente = 1"));
    clica("BtnMdSalvar");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Alteração Ok!"));
    // The date is left out of the comparison by checking only the start of the text.
    EXPECT_TRUE(linha(1).startsWith(QStringLiteral("Loja Bela Centro|3555-1111|")));

    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdConcorrente"), 1));
    clica("BtnMdAlterar");
    m_tela->EdtConcorrente->selectAll();
    digita(m_tela->EdtConcorrente, QStringLiteral("Bela"));
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Concorrente SET nmConcorrente = 'Loja Bela SA' WHERE cdConcorrente = 1"));
    mensagens().limpa();
    clica("BtnMdSalvar");
    // The message names the competitor as this station last read it, "Loja Bela Centro", not the
    // name typed here nor the other station's "Loja Bela SA".
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o concorrente 1 - Loja Bela Centro"))});
    EXPECT_TRUE(linha(1).startsWith(QStringLiteral("Loja Bela SA|")));

    ASSERT_TRUE(m_tela->LocalizaConsulta(QStringLiteral("cdConcorrente"), 2));
    // The row vanishes after it was located but before the click, so the question is still asked
    // and the loss is reported only after the answer.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Concorrente WHERE cdConcorrente = 2"));
    mensagens().limpa();
    mensagens().responde({true});
    clica("BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão deste Concorrente?"),
                                                 zv::db::mensagemCopiaExcluida(QStringLiteral("o concorrente 2 - Casa Real"))}));
}
