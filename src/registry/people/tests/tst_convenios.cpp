/*
 * Runs the agreement screen against a database that holds two agreements and one professional
 * stored under the same role letter. The tests open it through abreConvenios, drive it with
 * filters, clicks and typed text, and then look at the messages gathered by mensagens(), the
 * screen's Status and list, and the rows left in Pessoa and its side tables. Answers are queued
 * with responde before the click that raises the question. Changes by another station go through
 * outraEstacao(), so they land between this screen's read and its save or delete.
 */
#include "TesteMedicos.h"

#include "people/convenios/GravacaoConvenio.h"
#include "platform/db/Relogio.h"

using namespace zv::teste;
namespace convenios = zv::cadastros::convenios;

namespace {

// Two agreements and a professional sharing their role letter (told apart by its Profissional row).
class Convenios : public TesteMedicos {
protected:
    // Codes 20, 21 and 22 all get Ser = 'V', which is why later counts on that letter expect 3 and
    // not 2. The extra true makes 22 the professional.
    void SetUp() override
    {
        TesteMedicos::SetUp();
        convenio(20, QStringLiteral("Unimed"));
        convenio(21, QStringLiteral("Bradesco Saúde"));
        convenio(22, QStringLiteral("Dra. Brenda Fisioterapeuta"), true);
    }
    // Reads the screen's own query through m_conv, so a screen has to be open; the codes come in
    // the order the list has them.
    QStringList lista() const { return codigosDe(m_conv->ADOQryConsulta); }
    // The query must carry a :c placeholder, which receives cd. The result is compared as text.
    QString um1(const char* consulta, int cd) { return um(QString::fromUtf8(consulta), {{"c", cd}}).toString(); }
};

} // namespace

// The check: the agreement screen lists no professional, and cannot rename or delete one.
TEST_F(Convenios, NaoListaNemAlteraNemExcluiProfissional)
{
    TfrmcdConvenio* t = abreConvenios();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(lista(), (QStringList{"20", "21"}));
    EXPECT_EQ(titulos(t->ADOQryConsulta).mid(0, 2), (QStringList{"Código", "Convênio"}));
    EXPECT_TRUE(t->edtConsulta->isReadOnly());
    // Capitals must still find "Bradesco Saúde". The next filter, "dra", fits the professional's
    // name and neither agreement's, so an empty list proves she is left out of searches too.
    filtra(t, int(convenios::CampoFiltroConvenio::Convenio), QStringLiteral("BRA"));
    EXPECT_EQ(lista(), (QStringList{"21"}));
    filtra(t, int(convenios::CampoFiltroConvenio::Convenio), QStringLiteral("dra"));
    EXPECT_EQ(lista(), QStringList{});
    filtra(t, int(convenios::CampoFiltroConvenio::Convenio));
    EXPECT_EQ(lista(), (QStringList{"20", "21"}));
    foto(t, QStringLiteral("convenios_lista.png"));

    // Calls the operations directly, since the list gives no way to reach 22. The first name
    // passed equals the stored one, so the refusal cannot come from an outdated name.
    const auto renomeia = convenios::altera(22, QStringLiteral("Dra. Brenda Fisioterapeuta"), QStringLiteral("Outro"), QDate(2026, 5, 4));
    EXPECT_FALSE(renomeia.ok());
    EXPECT_TRUE(renomeia.mensagem.startsWith(QStringLiteral("Não foi possivel salvar os dados!\r")));
    const auto apaga = convenios::exclui(22);
    EXPECT_EQ(apaga.mensagem, QStringLiteral("Você Não pode excluir este Convênio!"));
    // After both refusals the person, her Profissional row and her P_Fisica row must all still be
    // there.
    EXPECT_EQ(um1("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c", 22), QStringLiteral("Dra. Brenda Fisioterapeuta"));
    EXPECT_EQ(conta(QStringLiteral("Profissional"), 22), 1);
    EXPECT_EQ(conta(QStringLiteral("P_Fisica"), 22), 1);
}

// New, rename and delete from the screen, with the workstation's date.
TEST_F(Convenios, IncluiRenomeiaEExclui)
{
    // Fixes the clock before any save, so the dates written to dtCadastro and dtAlteracao can be
    // compared with 2026-05-04.
    zv::db::Relogio::fixaEstacao(QDateTime(QDate(2026, 5, 4), QTime(9, 0)));
    TfrmcdConvenio* t = abreConvenios();
    ASSERT_NE(t, nullptr);
    clicaEm(t, "BtnMdNovo");
    ASSERT_EQ(t->Status, TFrmMdCadastro::Novo);
    // The largest code plus one (the store's employees hold 12, 120 and 130).
    EXPECT_EQ(t->edtCodigo->text(), QStringLiteral("131"));
    EXPECT_TRUE(t->edtConvenio->text().isEmpty() && !t->edtConvenio->isReadOnly() && t->edtCodigo->isReadOnly());
    // The outer spaces must be gone once the box is left, so the name is saved as "Amil".
    digita(t->edtConvenio, QStringLiteral("  Amil  "));
    sai(t->edtConvenio);
    EXPECT_EQ(t->edtConvenio->text(), QStringLiteral("Amil"));
    foto(t, QStringLiteral("convenios_novo.png"));
    clicaEm(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Inclusão Ok!"}));
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_TRUE(t->edtConvenio->isReadOnly());
    // One string checks five columns: "VJS" is Ser V, Existir J and dsAtivo S side by side. A null
    // in any of them would make the whole concatenation null and fail the comparison.
    EXPECT_EQ(um1("SELECT nmPessoa || '|' || Ser || Existir || dsAtivo || '|' || CAST(dtCadastro AS VARCHAR(10)) FROM Pessoa "
                  "WHERE cdPessoa = :c", 131),
              QStringLiteral("Amil|VJS|2026-05-04"));
    EXPECT_EQ(conta(QStringLiteral("P_Juridica"), 131), 1);
    // 131 comes last, so the codes are ordered as numbers; ordered as text, or by name with
    // "Amil", it would come first.
    EXPECT_EQ(lista(), (QStringList{"20", "21", "131"}));

    // Messages pile up until cleared, and textos() is compared as a whole.
    mensagens().limpa();
    mostraCodigo(t, 20);
    clicaEm(t, "BtnMdAlterar");
    t->edtConvenio->setText(QStringLiteral("Unimed Regional"));
    clicaEm(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), (QStringList{"ALteração Ok!"}));
    EXPECT_EQ(um1("SELECT nmPessoa || '|' || CAST(dtAlteracao AS VARCHAR(10)) FROM Pessoa WHERE cdPessoa = :c", 20),
              QStringLiteral("Unimed Regional|2026-05-04"));

    // No keeps both rows; the list goes back to its first row either way.
    mensagens().limpa();
    mostraCodigo(t, 21);
    // Queues the answers for two clicks: false goes to this Excluir, true to the one further down.
    mensagens().responde({false, true});
    clicaEm(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().textos(), (QStringList{"Confirma a Exclusão deste Convênio?"}));
    EXPECT_EQ(conta(QStringLiteral("Pessoa"), 21), 1);
    EXPECT_EQ(t->edtCodigo->text(), QStringLiteral("20"));
    // The refused delete moved the screen to 20, so 21 has to be shown again; otherwise the Yes
    // would delete the wrong agreement.
    mostraCodigo(t, 21);
    clicaEm(t, "BtnMdExcluir");
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Convênio excluído com sucesso!"));
    // Counts cannot be negative, so a sum of 0 means both tables are empty for 21.
    EXPECT_EQ(conta(QStringLiteral("Pessoa"), 21) + conta(QStringLiteral("P_Juridica"), 21), 0);
    EXPECT_EQ(lista(), (QStringList{"20", "131"}));
}

// Coming back to the screen abandons an insert under way, once the user answered No to the question
// about it, and shows the list; answered Cancelar, the insert stays as typed.
TEST_F(Convenios, AtivarAbandonaInclusao)
{
    TfrmcdConvenio* t = abreConvenios();
    ASSERT_NE(t, nullptr);
    clicaEm(t, "BtnMdNovo");
    digita(t->edtConvenio, QStringLiteral("Meio digitado"));
    mensagens().limpa();
    mensagens().responde({zv::Mensagens::Botao::Cancelar});
    // Calls the activation handler directly to stand for the user's return to the screen; processa
    // then lets pending events run before the checks.
    t->FormActivate();
    processa();
    EXPECT_EQ(mensagens().textos(), QStringList{QStringLiteral("Deseja salvar as alterações?")});
    EXPECT_EQ(t->Status, TFrmMdCadastro::TipoStatus(TFrmMdCadastro::Novo));
    EXPECT_EQ(t->edtConvenio->text(), QStringLiteral("Meio digitado"));
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroDados);
    mensagens().responde({zv::Mensagens::Botao::Nao});
    t->FormActivate();
    processa();
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(t->PgCtrolMdCadastro->currentWidget(), t->TBSheetMdCadastroConsulta);
    // False only when both buttons are disabled: back on the list page, neither saving nor
    // starting an insert is offered.
    EXPECT_FALSE(t->BtnMdSalvar->isEnabled() || t->BtnMdNovo->isEnabled());
    // The three rows from SetUp, professional included; a saved half-typed insert would make it 4.
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'V'")).toInt(), 3);
}

// The menu opens the screen for a user without any right, and Novo, Alterar and Excluir ask none;
// only the print asks the customers' 11 "I".
TEST_F(Convenios, AbreParaTodosESoAImpressaoPedeATag11)
{
    item(QStringLiteral("MiConvenio"))->trigger();
    processa();
    EXPECT_NE(TelaAberta(QStringLiteral("MiConvenio")), nullptr);
    EXPECT_TRUE(mensagens().textos().isEmpty());
    fecha(QStringLiteral("MiConvenio"));

    for (const DireitoRecusado& c : DireitosRecusados) {
        SCOPED_TRACE(c.botao);
        semDireitos();
        TfrmcdConvenio* t = abreConvenios(QString::fromLatin1(c.modos));
        ASSERT_NE(t, nullptr);
        // Comparing with a std::string compares the characters, not the addresses of two literals.
        const bool impressao = c.botao == std::string("BtnMdImprimir");
        // Alterar and Excluir need an agreement on show; the print works from the list.
        if (!impressao)
            mostraCodigo(t, 20);
        mensagens().limpa();
        // Answers No to the confirmation Excluir asks, so its click deletes nothing and the count
        // below stays 3.
        mensagens().responde({false});
        const auto paginas = previa([&] { clicaEm(t, c.botao); }, QString());
        EXPECT_EQ(paginas, nullptr);
        // Compares two booleans: the refusal must appear for the print and must be absent for the
        // other buttons.
        EXPECT_EQ(mensagens().contem(QStringLiteral("Acesso Negado!")), impressao);
        EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Pessoa WHERE Ser = 'V'")).toInt(), 3);
        fecha(QStringLiteral("MiConvenio"));
    }
}

// The print lists the rows of the list: the filter's agreements, no professional.
TEST_F(Convenios, ImprimeAsLinhasDaLista)
{
    TfrmcdConvenio* t = abreConvenios();
    ASSERT_NE(t, nullptr);
    // "u" must keep Unimed and drop "Bradesco Saúde", whose ú is accented, so one row is printed.
    filtra(t, int(convenios::CampoFiltroConvenio::Convenio), QStringLiteral("u"));
    pagina(t->PgCtrolMdCadastro, t->TBSheetMdCadastroConsulta);
    auto paginas = previa([&] { clicaEm(t, "BtnMdImprimir"); }, QStringLiteral("convenios_relatorio.png"));
    ASSERT_NE(paginas, nullptr);
    QStringList textos = paginas->textos(0);
    for (const char* esperado : {"Consulta Convênios", "Código", "Nome", "Unimed", "20", "Listados ->"})
        EXPECT_TRUE(textos.contains(QString::fromUtf8(esperado))) << esperado;
    EXPECT_FALSE(textos.contains(QStringLiteral("Bradesco Saúde")));
    // The total is the text printed right after its label.
    EXPECT_EQ(textos.at(textos.indexOf(QStringLiteral("Listados ->")) + 1), QStringLiteral("1"));

    filtra(t, int(convenios::CampoFiltroConvenio::Todos));
    paginas = previa([&] { clicaEm(t, "BtnMdImprimir"); }, QString());
    ASSERT_NE(paginas, nullptr);
    textos = paginas->textos(0);
    EXPECT_TRUE(textos.contains(QStringLiteral("Bradesco Saúde")));
    EXPECT_FALSE(textos.contains(QStringLiteral("Dra. Brenda Fisioterapeuta")));
}

// An agreement renamed or deleted by another station while this one renames it: refused naming it,
// nothing written.
TEST_F(Convenios, RenomeiaCopiaVencida)
{
    TfrmcdConvenio* t = abreConvenios();
    ASSERT_NE(t, nullptr);
    mostraCodigo(t, 20);
    clicaEm(t, "BtnMdAlterar");
    ASSERT_EQ(t->Status, TFrmMdCadastro::Alterar);
    t->edtConvenio->clear();
    digita(t->edtConvenio, QStringLiteral("Unimed Campinas"));
    // Committed between Alterar and Salvar, so this screen still holds "Unimed" as the name it
    // read.
    zv::db::executa(outraEstacao(), QStringLiteral("UPDATE Pessoa SET nmPessoa = 'Unimed SP' WHERE cdPessoa = 20"));
    mensagens().limpa();
    clicaEm(t, "BtnMdSalvar");
    // The refusal names the agreement as this station read it, neither "Unimed SP" nor the typed
    // name.
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaAlterada(QStringLiteral("o convênio 20 - Unimed"))});
    EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    EXPECT_EQ(um1("SELECT nmPessoa FROM Pessoa WHERE cdPessoa = :c", 20), QStringLiteral("Unimed SP"));

    mostraCodigo(t, 21);
    clicaEm(t, "BtnMdAlterar");
    t->edtConvenio->clear();
    digita(t->edtConvenio, QStringLiteral("Bradesco"));
    // The P_Juridica row goes before the Pessoa row it belongs to.
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM P_Juridica WHERE cdPessoa = 21"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = 21"));
    mensagens().limpa();
    clicaEm(t, "BtnMdSalvar");
    EXPECT_EQ(mensagens().textos(), QStringList{zv::db::mensagemCopiaExcluida(QStringLiteral("o convênio 21 - Bradesco Saúde"))});
    // The refused save must not bring either row back.
    EXPECT_EQ(conta(QStringLiteral("Pessoa"), 21) + conta(QStringLiteral("P_Juridica"), 21), 0);

    // An agreement another station deleted since the list was read: its delete says so.
    mostraCodigo(t, 20);
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM P_Juridica WHERE cdPessoa = 20"));
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Pessoa WHERE cdPessoa = 20"));
    mensagens().limpa();
    mensagens().responde({true});
    clicaEm(t, "BtnMdExcluir");
    // The question still comes first, and the refusal then gives the code alone, without the name
    // the refused saves show.
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a Exclusão deste Convênio?"),
                                                 zv::db::mensagemCopiaExcluida(QStringLiteral("o convênio 20"))}));
}
