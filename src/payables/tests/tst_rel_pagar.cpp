#include "TesteRelPagar.h"
#include "payables/pagar/ConsultaRelPagar.h"

#include <QRegularExpression>
#include <functional>

using namespace zv::pagar;

namespace {

class RelPagar : public TesteRelPagar {
protected:
    static FiltroRelPagar base()
    {
        FiltroRelPagar f;
        f.tipo = FiltroRelPagar::Ambas;
        f.inicial = QDate(2024, 3, 1);
        f.final = QDate(2024, 4, 30);
        return f;
    }
    zv::rel::Dados le(const FiltroRelPagar& f, const QDate& hoje = QDate(2024, 4, 5))
    {
        return leRelPagar(db(), montaConsultaRelPagar(f), f.tipo, QDate(2024, 4, 1), hoje);
    }
    QStringList documentos(const FiltroRelPagar& f)
    {
        const zv::rel::Dados d = le(f);
        QStringList r;
        for (int i = 0; i < d.quantidade(); ++i)
            r << d.valor(i, u("Documento")).toString();
        return r;
    }
};

// Every choice of the page narrows the rows as its label says, with the rows in the order of the
// grouping; typed codes and texts are values, never SQL.
TEST_F(RelPagar, FiltrosEOrdem)
{
    struct Caso {
        const char* nome;
        std::function<void(FiltroRelPagar&)> ajusta;
        QStringList esperado;
    };
    const QStringList todos{u("4713-1/1"), u("4711-1/2"), u("4712-1/1"), u("4715-1/1"), u("4711-2/2")};
    const Caso casos[] = {
        {"nenhum filtro, por vencimento", [](FiltroRelPagar&) {}, todos},
        {"a pagar", [](FiltroRelPagar& f) { f.tipo = FiltroRelPagar::APagar; },
         {u("4713-1/1"), u("4711-1/2"), u("4715-1/1"), u("4711-2/2")}},
        {"pagas", [](FiltroRelPagar& f) { f.tipo = FiltroRelPagar::Pagas; }, {u("4712-1/1")}},
        {"credor", [](FiltroRelPagar& f) { f.filtro = FiltroRelPagar::Credor; f.codigo = 21; }, {u("4712-1/1")}},
        {"grupo de centro de custo", [](FiltroRelPagar& f) { f.filtro = FiltroRelPagar::GrupoCusto; f.codigo = 1; },
         {u("4713-1/1")}},
        {"observação com %", [](FiltroRelPagar& f) { f.filtro = FiltroRelPagar::Observacao; f.texto = u("%mar%"); },
         {u("4712-1/1")}},
        {"observação com aspas", [](FiltroRelPagar& f) { f.filtro = FiltroRelPagar::Observacao; f.texto = u("x' or '1'='1"); },
         {}},
        {"cartão escolhido", [](FiltroRelPagar& f) { f.filtro = FiltroRelPagar::Cartao; f.codigo = 40; }, {u("4714-1/1")}},
        {"todos os cartões", [](FiltroRelPagar& f) { f.filtro = FiltroRelPagar::Cartao; }, {u("4714-1/1")}},
        {"com cartão", [](FiltroRelPagar& f) { f.comCartao = true; },
         {u("4713-1/1"), u("4714-1/1"), u("4711-1/2"), u("4712-1/1"), u("4715-1/1"), u("4711-2/2")}},
        {"centros de custo escolhidos", [](FiltroRelPagar& f) { f.centrosCusto = {24}; }, {u("4713-1/1")}},
        {"dois centros de custo", [](FiltroRelPagar& f) { f.centrosCusto = {5, 24}; }, todos},
        {"enviados p contabilidade", [](FiltroRelPagar& f) { f.documentos = FiltroRelPagar::Contabilidade; },
         {u("4713-1/1")}},
        {"outros documentos (sem marca)", [](FiltroRelPagar& f) { f.documentos = FiltroRelPagar::Outros; },
         {u("4711-1/2"), u("4712-1/1"), u("4715-1/1"), u("4711-2/2")}},
        {"por pagamento", [](FiltroRelPagar& f) { f.data = FiltroRelPagar::Pagamento; }, {u("4712-1/1")}},
        {"agrupado por credor", [](FiltroRelPagar& f) { f.agrupamento = FiltroRelPagar::PorCredor; },
         {u("4715-1/1"), u("4713-1/1"), u("4711-1/2"), u("4711-2/2"), u("4712-1/1")}},
        {"agrupado por fornecedor", [](FiltroRelPagar& f) { f.agrupamento = FiltroRelPagar::PorFornecedor; },
         {u("4713-1/1"), u("4711-1/2"), u("4711-2/2"), u("4712-1/1")}},
        {"agrupado por centro de custo", [](FiltroRelPagar& f) { f.agrupamento = FiltroRelPagar::PorCentroCusto; },
         {u("4711-1/2"), u("4712-1/1"), u("4715-1/1"), u("4711-2/2"), u("4713-1/1")}},
    };
    for (const Caso& c : casos) {
        FiltroRelPagar f = base();
        c.ajusta(f);
        EXPECT_EQ(documentos(f), c.esperado) << c.nome;
    }
}

// Two suppliers of one name, their instalments falling due on interleaved days: grouped by
// creditor or by supplier, each one's rows come together under its own heading.
TEST_F(RelPagar, HomonimosNaoSeIntercalam)
{
    credor(60, u("GAMA"), u("F"));
    credor(61, u("GAMA"), u("F"));
    documento(u("8001"), 60, {{"1,00", "0", QDate(2024, 4, 1)}});
    documento(u("8002"), 61, {{"1,00", "0", QDate(2024, 4, 2)}});
    documento(u("8003"), 60, {{"1,00", "0", QDate(2024, 4, 3)}});
    for (const int grupo : {int(FiltroRelPagar::PorCredor), int(FiltroRelPagar::PorFornecedor)}) {
        FiltroRelPagar f = base();
        f.agrupamento = grupo;
        const QStringList gama = documentos(f).filter(QRegularExpression(u("^800")));
        EXPECT_EQ(gama, (QStringList{u("8001-1/1"), u("8003-1/1"), u("8002-1/1")})) << grupo;
    }
}

// The card part brings the card's documents under the card administrator; the days late count
// to the payment date, or to today for "A Pagar".
TEST_F(RelPagar, CartaoEDiasDeAtraso)
{
    FiltroRelPagar f = base();
    f.comCartao = true;
    zv::rel::Dados d = le(f);
    ASSERT_EQ(d.quantidade(), 6);
    EXPECT_EQ(d.valor(1, u("Nome")).toString(), u("Cartão Visa"));
    EXPECT_EQ(d.valor(1, u("Código")).toInt(), 40);
    EXPECT_EQ(d.valor(2, u("Parcela")).toString(), u("1 /2 "));
    // Paid on its due date: 0; unpaid: none.
    EXPECT_EQ(d.valor(3, u("Diferenca")).toInt(), 0);
    EXPECT_FALSE(d.valor(3, u("Diferenca")).isNull());
    EXPECT_TRUE(d.valor(0, u("Diferenca")).isNull());

    f = base();
    f.tipo = FiltroRelPagar::APagar;
    d = le(f, QDate(2024, 4, 5));
    ASSERT_EQ(d.quantidade(), 4);
    EXPECT_EQ(d.valor(0, u("Diferenca")).toInt(), 21); // due 15/03
    EXPECT_EQ(d.valor(3, u("Diferenca")).toInt(), -25); // due 30/04
    EXPECT_DOUBLE_EQ(d.valor(3, u("Saldo")).toDouble(), 30.0);
    // Overdue against the base date (01/04).
    EXPECT_DOUBLE_EQ(d.valor(0, u("vlVencido")).toDouble(), 40.0);
    EXPECT_DOUBLE_EQ(d.valor(3, u("vlAVencer")).toDouble(), 30.0);
}

// The filter lists: creditors "name | code" (suppliers, sundry creditors, cards, carriers), groups
// of cost centres by description, cards with "(Todos)" while the card option is on, banks of
// active accounts with the safe.
TEST_F(RelPagar, ListasDosFiltros)
{
    auto textos = [&](int filtro, bool cartao) {
        QStringList r;
        for (const ItemFiltroRel& i : itensFiltroRelPagar(db(), filtro, cartao))
            r << i.texto;
        return r;
    };
    EXPECT_EQ(textos(FiltroRelPagar::Credor, true),
              (QStringList{u("Cartão Visa | 40"), u("Credor Diversos | 22"), u("Fornecedor Alfa | 20"),
                           u("Fornecedor Beta | 21"), u("Transportes Rápidos | 30")}));
    EXPECT_EQ(textos(FiltroRelPagar::GrupoCusto, true), (QStringList{u("ESCRITORIO"), u("TRANSPORTE")}));
    EXPECT_EQ(itensFiltroRelPagar(db(), FiltroRelPagar::GrupoCusto, true).value(1).codigo.toInt(), 1);
    EXPECT_EQ(textos(FiltroRelPagar::Cartao, true), (QStringList{u("Cartão Visa | 40"), u("(Todos)")}));
    EXPECT_EQ(textos(FiltroRelPagar::Cartao, false), QStringList{});
    EXPECT_EQ(textos(FiltroRelPagar::Banco, true), QStringList{u("200 - COFRE")});
    EXPECT_TRUE(textos(FiltroRelPagar::Observacao, true).isEmpty());
}

} // namespace
