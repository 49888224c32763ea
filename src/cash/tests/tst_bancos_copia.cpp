// A bank saved from the copy its screen loaded keeps what another station did meanwhile: the slip
// number and the remittance sequence the slips advanced are never turned back, a field both changed
// is refused, and a bank deleted meanwhile is not answered "Alteração Ok!".
#include "TesteBancos.h"
#include "cash/bancos/CdBancos.h"
#include "domain/caixa/DAOBanco.h"
#include "platform/db/CopiaRegistro.h"

#include <functional>

using namespace zv::teste;

namespace {

class BancosCopia : public TesteBancos {
protected:
    TFrmCdBancos* abreBancos() { return abre<TFrmCdBancos>("MiBancos", 15); }
    // Bank 001 "BRASIL", account 10, slip number 10 and remittance 4.
    void bancoDoBrasil()
    {
        sql(QStringLiteral("DELETE FROM Banco"));
        sql(QStringLiteral("INSERT INTO Banco (cdBanco, nmBanco, ContaCorrente, cdAgencia, NossoNumero, sequencialRemessa, "
                           "diasBaixa, nrLayoutBoleto, ativo) VALUES (1, 'BRASIL', '10', '0501', 10, 4, 30, 0, 1)"));
    }
    QString guardado()
    {
        const QStringList l = coluna(QStringLiteral("SELECT nmBanco || '|' || COALESCE(cdAgencia, '') || '|' || "
                                                    "CAST(NossoNumero AS VARCHAR(20)) || '|' || "
                                                    "CAST(sequencialRemessa AS VARCHAR(10)) FROM Banco WHERE cdBanco = 1"));
        return l.isEmpty() ? QStringLiteral("(nenhum)") : l.join(QLatin1Char(' '));
    }
    // Picks the bank on the list and opens it on the data page, browsing.
    static void escolhe(TFrmCdBancos* t) { abreComMouse(t, QStringLiteral("Numero"), 1); }
    // The other station's steps, each on its own connection and committed.
    void emiteBoletoERemessa()
    {
        TDAOBanco::AtualizaNossoNumero(outraEstacao(), QStringLiteral("001"), QStringLiteral("10"));
        TDAOBanco::AtualizaSequencialRemessa(outraEstacao(), QStringLiteral("001"), QStringLiteral("10"));
    }
    void outra(const char* comando) { zv::db::executa(outraEstacao(), QString::fromUtf8(comando)); }
};

// Another station changed the same field / another field / deleted the bank / nothing, between the
// pick on the list and the click on Salvar.
TEST_F(BancosCopia, AlteracaoGuardaOsContadoresQueOutraEstacaoAvancou)
{
    const QString alterou = zv::db::mensagemCopiaAlterada(QStringLiteral("o banco 001 - BRASIL"));
    const QString excluiu = zv::db::mensagemCopiaExcluida(QStringLiteral("o banco 001 - BRASIL"));
    const struct {
        const char* nome;
        std::function<void(TFrmCdBancos*)> usuario;
        std::function<void()> outraEstacao;
        QString mensagem;
        const char* depois; // name|agency|slip number|remittance
    } casos[] = {
        {"nada mais", [](TFrmCdBancos* t) { substitui(t->EdtNome, QStringLiteral("BANCO DO BRASIL")); }, [] {},
         QStringLiteral("Alteração Ok!"), "BANCO DO BRASIL|0501|10|4"},
        {"a outra estação emitiu um boleto e uma remessa",
         [](TFrmCdBancos* t) { substitui(t->EdtNome, QStringLiteral("BANCO DO BRASIL")); }, [this] { emiteBoletoERemessa(); },
         QStringLiteral("Alteração Ok!"), "BANCO DO BRASIL|0501|11|5"},
        {"a outra estação mudou outro campo", [](TFrmCdBancos* t) { substitui(t->EdtAgencia, QStringLiteral("0777")); },
         [this] { outra("UPDATE Banco SET nmBanco = 'BB' WHERE cdBanco = 1"); }, QStringLiteral("Alteração Ok!"),
         "BB|0777|10|4"},
        {"a outra estação mudou o mesmo campo", [](TFrmCdBancos* t) { substitui(t->EdtNome, QStringLiteral("BANCO DO BRASIL")); },
         [this] { outra("UPDATE Banco SET nmBanco = 'BB' WHERE cdBanco = 1"); }, alterou, "BB|0501|10|4"},
        {"o usuário digitou o nosso número que a outra estação avançou",
         [](TFrmCdBancos* t) { substitui(t->EdtNossoNumero, QStringLiteral("20")); }, [this] { emiteBoletoERemessa(); },
         alterou, "BRASIL|0501|11|5"},
        {"o usuário digitou o nosso número", [](TFrmCdBancos* t) { substitui(t->EdtNossoNumero, QStringLiteral("20")); },
         [] {}, QStringLiteral("Alteração Ok!"), "BRASIL|0501|20|4"},
        {"a outra estação excluiu o banco", [](TFrmCdBancos* t) { substitui(t->EdtNome, QStringLiteral("BANCO DO BRASIL")); },
         [this] { outra("DELETE FROM Banco WHERE cdBanco = 1"); }, excluiu, "(nenhum)"},
    };
    TFrmCdBancos* t = abreBancos();
    ASSERT_NE(t, nullptr);
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        bancoDoBrasil();
        t->AtualizaConsulta();
        escolhe(t);
        botao(t, "BtnMdAlterar")->click();
        processa();
        c.usuario(t);
        c.outraEstacao();
        mensagens().limpa();
        botao(t, "BtnMdSalvar")->click();
        processa();
        EXPECT_EQ(mensagens().textos(), QStringList{c.mensagem});
        EXPECT_EQ(guardado(), QString::fromUtf8(c.depois));
        // Refused or saved, the screen is browsing again and shows what is stored.
        EXPECT_EQ(t->Status, TFrmMdCadastro::Padrao);
    }
    // The next slip and remittance after a refused save continue the bank's own numbers.
    bancoDoBrasil();
    t->AtualizaConsulta();
    escolhe(t);
    botao(t, "BtnMdAlterar")->click();
    processa();
    substitui(t->EdtNome, QStringLiteral("BANCO DO BRASIL"));
    emiteBoletoERemessa();
    botao(t, "BtnMdSalvar")->click();
    processa();
    EXPECT_EQ(TDAOBanco::AtualizaNossoNumero(db(), QStringLiteral("001"), QStringLiteral("10")), 12);
    EXPECT_EQ(TDAOBanco::AtualizaSequencialRemessa(db(), QStringLiteral("001"), QStringLiteral("10")), 6);
}

// Deleting a bank that another station deleted since the list was read says so.
TEST_F(BancosCopia, ExclusaoDeBancoJaExcluidoDizQueOutraEstacaoExcluiu)
{
    bancoDoBrasil();
    TFrmCdBancos* t = abreBancos();
    ASSERT_NE(t, nullptr);
    escolhe(t);
    outra("DELETE FROM Banco WHERE cdBanco = 1");
    mensagens().responde({true});
    botao(t, "BtnMdExcluir")->click();
    processa();
    EXPECT_EQ(mensagens().textos(), (QStringList{QStringLiteral("Confirma a exclusão deste Banco?"),
                                                  zv::db::mensagemCopiaExcluida(QStringLiteral("o banco 001 - BRASIL"))}));
    EXPECT_TRUE(eventos().isEmpty());
    EXPECT_EQ(t->ADOQryConsulta->rowCount(), 0);
}

} // namespace
