// The named settings: each name reads its own column of the configuration row, with the rule of
// that column for a NULL value, both on the settings in force and on the login copy.
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "LojaTeste.h"

#include <functional>

namespace {

using Leitura = std::function<QVariant(const TConfiguracao&)>;
using LeituraLogin = std::function<QVariant(const TEstadoLogin&)>;

// One row drives both halves of the test: grava stores `gravado` or NULL in `coluna`, and confere
// compares what the readers return with `lido` or `nulo`. An empty std::function converts to
// false, so confere passes over the side a row leaves out; a row with both sides empty would be
// written but not checked.
struct Nomeada {
    const char* coluna;  // the column, as the schema names it
    QVariant gravado;    // stored, distinct from its neighbours so a swapped column shows
    Leitura leitura;     // on the settings in force (empty: only the login copy reads it)
    // Differs from `gravado` where the reading converts: Campo_4 stores "S" and reads true,
    // campo_44 stores 7 and the login copy reads "7". Its type matters too, because confere
    // compares the types of the readings taken from the settings in force.
    QVariant lido;       // what the name reads for `gravado`
    QVariant nulo;       // what it reads for NULL
    LeituraLogin login;  // on the login copy (empty: not copied)
};

// Makes a QString before the QVariant is built, so a text in the table has the same type id as a
// text setting and passes the type check in confere.
QVariant s(const char* t) { return QString::fromLatin1(t); }

// Both grava and confere walk this list, so a row added here is written and checked with no other
// change.
const std::vector<Nomeada>& tabela()
{
    // Built at the first call and kept for the rest of the run. The readers are generic lambdas:
    // storing them in Leitura or LeituraLogin fixes their parameter type and turns the result into
    // a QVariant of whatever type the reader returns.
    static const std::vector<Nomeada> t = {
        {"dsDiasAtrazo", 12, [](auto& c) { return c.diasAtraso(); }, 12, 0, {}},
        {"dsBloqAtrazo", s("S"), [](auto& c) { return c.bloqueiaAtraso(); }, s("S"), s(""), {}},
        {"dsBloqLimite", s("N"), [](auto& c) { return c.bloqueiaLimite(); }, s("N"), s(""), {}},
        {"dsChequeDev", s("X"), [](auto& c) { return c.bloqueiaChequeDevolvido(); }, s("X"), s(""), {}},
        {"Campo_16", s("1"), [](auto& c) { return c.testaFinanceiroPrevenda(); }, s("1"), s(""),
         [](auto& e) { return e.testaFinanceiroPrevenda; }},
        {"Campo_27", s("D"), [](auto& c) { return c.usoCreditoVenda(); }, s("D"), s(""),
         [](auto& e) { return e.usoCreditoVenda; }},
        {"Campo_12", 9, [](auto& c) { return c.diasCarencia(); }, 9, 0, [](auto& e) { return e.diasCarencia; }},
        {"nrJurosDia", 0.25, [](auto& c) { return c.jurosDia(); }, 0.25, 0.0, {}},
        {"Campo_4", s("S"), [](auto& c) { return c.cadastraCheques(); }, true, false,
         [](auto& e) { return e.cadastraCheques; }},
        {"Campo_5", s("Y"), [](auto& c) { return c.ocultaCartaoReceber(); }, s("Y"), s(""), {}},
        {"Campo_8", s("H"), [](auto& c) { return c.ramoAtividade(); }, s("H"), s(""),
         [](auto& e) { return e.ramoAtividade; }},
        {"campo_19", s("LOJA DEZENOVE"), [](auto& c) { return c.flagEmpresa(); }, s("LOJA DEZENOVE"), s(""),
         [](auto& e) { return e.flagEmpresa; }},
        {"Campo_41", s("O"), [](auto& c) { return c.pesquisaOtimizada(); }, s("O"), s(""),
         [](auto& e) { return e.pesquisaOtimizada; }},
        // The goods receipt's switches read the letter trimmed and in any case; the wholesale cost
        // is checked unless "N".
        {"EntradaConfereCustoAtacado", s("n"), [](auto& c) { return c.entradaConfereCustoAtacado(); }, false, true, {}},
        {"EntradaNotaDePedido", s("s"), [](auto& c) { return c.entradaNotaDePedido(); }, true, false, {}},
        {"EntradaAceitaLucroNegativo", s("S"), [](auto& c) { return c.entradaAceitaLucroNegativo(); }, true, false, {}},
        {"EntradaSemConferirTotalXML", s("S"), [](auto& c) { return c.entradaSemConferirTotalXML(); }, true, false, {}},
        {"dsRelConsignados", s("s"), [](auto& c) { return c.relatoriosConsignados(); }, true, false, {}},
        {"Campo_24", s("s"), [](auto& c) { return c.comprovanteLaser80(); }, true, false, {}},
        {"dsCofinsPadrao", s("01 - Tributável"), [](auto& c) { return c.cofinsPadrao(); }, s("01 - Tributável"), s(""), {}},
        {"campo_52", s("S"), [](auto& c) { return c.geraSpedFiscal(); }, true, false,
         [](auto& e) { return e.geraSpedFiscal; }},
        {"campo_54", s("S"), [](auto& c) { return c.geraSintegra(); }, true, false, [](auto& e) { return e.geraSintegra; }},
        {"filtrarComissaoServico", 1, [](auto& c) { return c.filtraComissaoServico(); }, true, false, {}},
        // School books: NULL reads every pre-sale and group 19.
        {"nrPrimeiraPrevendaEscolar", 448290, [](auto& c) { return c.primeiraPrevendaEscolar(); }, 448290, 0, {}},
        {"cdGrupoLivros", 23, [](auto& c) { return c.grupoLivros(); }, 23, 19, {}},
        // Copied by the login only.
        {"Campo_10", s("A"), {}, s("A"), s(""), [](auto& e) { return e.liberaEstoqueCadastro; }},
        {"Campo_11", s("B"), {}, s("B"), s(""), [](auto& e) { return e.padraoComissao; }},
        {"Campo_13", s("C"), {}, s("C"), s(""), [](auto& e) { return e.itensPorNota; }},
        {"Campo_14", s("2"), {}, s("2"), s("1"), [](auto& e) { return e.campoEntradaProdutos; }},
        {"Campo_15", s("E"), {}, s("E"), s(""), [](auto& e) { return e.tipoNota; }},
        {"Campo_17", 3, {}, 3, 0, [](auto& e) { return e.ambienteNFe; }},
        {"Campo_21", s("F"), {}, s("F"), s(""), [](auto& e) { return e.concessionaria; }},
        {"Campo_26", s("I"), {}, s("I"), s(""), [](auto& e) { return e.perguntaComprovante40; }},
        {"Campo_34", s("J"), {}, s("J"), s(""), [](auto& e) { return e.atacadista; }},
        {"Campo_35", s("K"), {}, s("K"), s(""), [](auto& e) { return e.cadastraProdutosXML; }},
        {"Campo_38", s("L"), {}, s("L"), s(""), [](auto& e) { return e.ocultaDescontoDanfe; }},
        {"campo_44", 7, {}, s("7"), s(""), [](auto& e) { return e.emiteNFSe; }},
        {"Campo_46", s("M"), {}, s("M"), s(""), [](auto& e) { return e.qtdLoteCadastro; }},
        {"Campo_49", s("B"), {}, s("B"), s(""), [](auto& e) { return e.codigoNaNota; }},
        {"Campo_50", s("R"), {}, s("R"), s(""), [](auto& e) { return e.orientacaoImagem; }},
        {"Campo_51", s("P"), {}, s("P"), s(""), [](auto& e) { return e.ocultaDescontoItemPrevenda; }},
        {"campo_53", s("S"), {}, true, false, [](auto& e) { return e.geraSpedPisCofins; }},
        {"campo_55", s("07"), {}, s("07"), s(""), [](auto& e) { return e.tipoItemConsumo; }},
        {"Campo_56", s("Q"), {}, s("Q"), s(""), [](auto& e) { return e.baixaSoEstoqueNota; }},
    };
    return t;
}

} // namespace

class ConfiguracaoNomeada : public LojaTeste {
protected:
    // An empty QVariant stands for NULL. Each call rewrites all the listed columns, so nothing
    // from an earlier pass can satisfy the checks of the next one.
    void grava(bool nulos)
    {
        for (const Nomeada& n : tabela())
            config(QString::fromLatin1(n.coluna), nulos ? QVariant() : n.gravado);
    }

    // Must follow a grava with the same `nulos`, which is what tells it whether `nulo` or `lido`
    // is expected in the row.
    void confere(bool nulos)
    {
        // Asked for again at each call, because the test rewrites the row between one confere and
        // the next.
        const auto atual = ConfiguracaoLoja().atual(db());
        TEstadoLogin login;
        // The login copy is filled from the very row behind `atual`, so a difference between the
        // two sides comes from the reading and not from the data.
        login.copiaConfiguracao(atual->linha());
        for (const Nomeada& n : tabela()) {
            // For Campo_14 this gives "1" in the NULL pass and "2" in the other; for
            // EntradaConfereCustoAtacado it gives true for NULL and false for the stored "n".
            const QVariant esperado = nulos ? n.nulo : n.lido;
            if (n.leitura) {
                const QVariant v = n.leitura(*atual);
                // QVariant equality converts between number types, bool included, so an int 1
                // would equal true in the next check. Comparing the type ids first catches a
                // setting that changed its type.
                EXPECT_EQ(v.typeId(), esperado.typeId()) << n.coluna;
                EXPECT_EQ(v, esperado) << n.coluna << (nulos ? " (NULL)" : "");
            }
            if (n.login) {
                // Compared as text, with no check of the type: a field of the login copy may hold
                // its value in another type than the table, and only what it says has to agree. A
                // bool turns into "true" or "false".
                EXPECT_EQ(n.login(login).toString(), esperado.toString()) << n.coluna << " (login)"
                                                                          << (nulos ? " (NULL)" : "");
            }
        }
    }
};

TEST_F(ConfiguracaoNomeada, CadaNomeLeSuaColunaESeuPadraoParaNulo)
{
    // NULL goes first, so the second pass also shows that a stored value takes over from the
    // default once the column is filled.
    grava(true);
    confere(true);
    grava(false);
    confere(false);
}

// The row the names read is the settings unit's one: the smallest key, whatever the others hold.
TEST_F(ConfiguracaoNomeada, LinhaDeMenorChave)
{
    // Clears whatever row is already there, leaving keys 7 and 3 as the only candidates.
    zv::db::executa(db(), QStringLiteral("DELETE FROM Configuracao"));
    // Key 7 goes in before key 3, and the two rows differ in both columns. Reading the first row
    // inserted would give "SETE" and true; only the choice of the smallest key gives "TRES" and
    // false.
    insere(QStringLiteral("Configuracao"), {{QStringLiteral("cdConfiguracao"), 7}, {QStringLiteral("campo_19"), s("SETE")},
                                             {QStringLiteral("filtrarComissaoServico"), 1}});
    insere(QStringLiteral("Configuracao"), {{QStringLiteral("cdConfiguracao"), 3}, {QStringLiteral("campo_19"), s("TRES")},
                                             {QStringLiteral("filtrarComissaoServico"), 0}});
    const auto c = ConfiguracaoLoja().atual(db());
    EXPECT_EQ(c->flagEmpresa(), QStringLiteral("TRES"));
    EXPECT_FALSE(c->filtraComissaoServico());
}
