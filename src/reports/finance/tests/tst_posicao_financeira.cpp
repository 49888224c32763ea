// The financial position: twelve months from the reference month by debtor, with card agreements
// only when asked, in print and in the workbook alike; the period list by cost-centre group.
#include "reports/finance/posicao/PosicaoFinanceira.h"
#include "reports/finance/telas/FrmImpPosFin.h"
#include "PreviaRelatorio.h"
#include "SobreposicaoTextos.h"
#include "TesteFinanceiro.h"
#include "Zip.h"

#include "frame/store/NEGLoja.h"
#include "platform/spreadsheet/LeitorXlsx.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFile>
#include <QPushButton>

using namespace zv::relfinanceiro;
using zv::Currency;

namespace {

const QDate ReferenciaPosicao(2024, 11, 15);

class PosicaoFinanceiraTeste : public TesteFinanceiro {
protected:
    void SetUp() override
    {
        TesteFinanceiro::SetUp();
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (1, 'ANA', 'C', 'S'), (7, 'VISA', 'F', 'S')"));
        sql(QStringLiteral("INSERT INTO GpCusto (cdCusto, dsCusto) VALUES (1, 'RECEITAS'), (2, 'OUTRAS')"));
        sql(QStringLiteral("UPDATE TpLancto SET cdCusto = 1 WHERE cdTipo = 2"));
        sql(QStringLiteral("INSERT INTO TpLancto (cdTipo, dsCusto, dsStatus, cdCusto) VALUES (3, 'SERVICOS', 'C', 1), (4, 'ALUGUEL', 'C', 2)"));
        conta({.ds = "R1", .vencimento = QDate(2024, 11, 20), .valor = 100});
        conta({.ds = "R2", .vencimento = QDate(2025, 10, 5), .valor = 40, .amortizado = 10});
        conta({.ds = "R3", .vencimento = QDate(2025, 11, 1), .valor = 999});
        conta({.ds = "C1", .vencimento = QDate(2024, 12, 10), .valor = 60, .convenio = 7});
        conta({.ds = "Y1", .kind = "Y", .vencimento = QDate(2024, 11, 20), .valor = 500});
        conta({.ds = "S1", .vencimento = QDate(2024, 12, 1), .valor = 50});
        sql(QStringLiteral("UPDATE Lancto SET cdTipo = 3 WHERE dsLancamento = 'S1'"));
        conta({.ds = "A1", .vencimento = QDate(2024, 12, 2), .valor = 20});
        sql(QStringLiteral("UPDATE Lancto SET cdTipo = 4 WHERE dsLancamento = 'A1'"));
    }
    static QString linhas(const QList<LinhaPosicao>& l)
    {
        QStringList r;
        for (const auto& li : l) {
            QStringList m;
            for (const auto& v : li.meses)
                m.append(v.formata(2, false));
            r.append(li.nome + QLatin1Char('=') + m.join(QLatin1Char(' ')));
        }
        return r.join(QLatin1String(" | "));
    }
};

// Receivables open by debtor from November 2024: the month cells as computed by hand; the card
// agreement's row only with the box; a credit launch and a due date past the twelfth month never.
TEST_F(PosicaoFinanceiraTeste, DozeMesesPorDevedor)
{
    FiltroPosicao f{3, 0, ReferenciaPosicao, false, true};
    // ANA: R1 in November, two cost centres' launches in December, R2's balance in October 2025.
    const QList<LinhaPosicao> sem = posicaoFinanceira(db(), f);
    ASSERT_EQ(sem.size(), 1);
    EXPECT_EQ(sem[0].meses[0], Currency::deInteiro(100));
    EXPECT_EQ(sem[0].meses[1], Currency::deInteiro(70));
    EXPECT_EQ(sem[0].meses[11], Currency::deInteiro(30));
    EXPECT_EQ(sem[0].total(), Currency::deInteiro(200));
    f.cartao = true;
    const QList<LinhaPosicao> com = posicaoFinanceira(db(), f);
    ASSERT_EQ(com.size(), 2);
    EXPECT_EQ(com[1].nome, QStringLiteral("VISA"));
    EXPECT_EQ(com[1].meses[1], Currency::deInteiro(60));
    f.agrupar = 1;
    EXPECT_EQ(posicaoFinanceira(db(), f).size(), 3) << linhas(posicaoFinanceira(db(), f)).toStdString();
}

// The screen: the card box only for receivables; the print's month headers start at the reference
// month; print and workbook carry the card agreement's row only with the box ticked; the period
// list sums per group.
TEST_F(PosicaoFinanceiraTeste, TelaImpressaoEPlanilha)
{
    auto* t = abre<TFrmPosFin>("MiEstFin", 410, "0");
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->windowTitle(), QStringLiteral("Relatório Sintético da Posição Financeira"));
    EXPECT_FALSE(t->chkbxCartao->isEnabled());
    t->RGPR->button(3)->click();
    EXPECT_TRUE(t->chkbxCartao->isEnabled());
    t->Date1->setDate(ReferenciaPosicao);

    QString aberto;
    TNEGLoja::defineAbridorPlanilha([&](const QString& arquivo) { aberto = arquivo; });
    for (const bool cartao : {true, false}) {
        t->chkbxCartao->setChecked(cartao);
        auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QStringLiteral("financeiro-posicao-rel.png"));
        ASSERT_TRUE(paginas);
        EXPECT_EQ(paginas->textosDe(QStringLiteral("JAN")), QStringList{QStringLiteral("11/2024")});
        EXPECT_EQ(paginas->textosDe(QStringLiteral("DEZ")), QStringList{QStringLiteral("10/2025")});
        EXPECT_EQ(paginas->textosDe(QStringLiteral("QRExprNome")).contains(QStringLiteral("VISA")), cartao);
        EXPECT_EQ(paginas->textosDe(QStringLiteral("QRLTTOTAL")), QStringList{cartao ? QStringLiteral("260,00") : QStringLiteral("200,00")});

        aberto.clear();
        zv::teste::clica(t->BtnExportar);
        ASSERT_FALSE(aberto.isEmpty());
        {
            zv::planilha::LeitorXlsx x(aberto);
            EXPECT_EQ(x.texto(1, 3), QStringLiteral("11/2024"));
            EXPECT_EQ(x.ultimaLinha(), cartao ? 3 : 2);
            EXPECT_EQ(x.texto(2, 2), QStringLiteral("ANA"));
            EXPECT_DOUBLE_EQ(x.valor(2, 4).toDouble(), 70.0);
        }
        EXPECT_TRUE(zv::teste::leDoZip(aberto, "xl/tables/table1.xml").contains("TableStyleMedium2"));
        QFile::remove(aberto);
    }
    TNEGLoja::defineAbridorPlanilha({});

    t->RgFiltro->button(3)->click();
    EXPECT_FALSE(t->BtnExportar->isEnabled());
    t->date2->setDate(QDate(2024, 12, 31));
    auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QStringLiteral("financeiro-posicao-periodo.png"));
    ASSERT_TRUE(paginas);
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRDBGrupo")), (QStringList{QStringLiteral("OUTRAS"), QStringLiteral("RECEITAS")}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRExprParcial")), (QStringList{QStringLiteral("R$ 20,00 "), QStringLiteral("R$ 150,00 ")}));
    EXPECT_EQ(paginas->textosDe(QStringLiteral("QRExprGeral")), QStringList{QStringLiteral("R$ 170,00 ")});
}

// The longest names the rows hold print whole in the twelve-month report: a debtor's 40
// characters, a cost centre's 30 and a group's 50 wrap inside the name column (they ran under the
// first month's amount), beside amounts of tens of millions.
TEST_F(PosicaoFinanceiraTeste, NomesMaisLongosImpressosInteiros)
{
    sql(QStringLiteral("UPDATE Pessoa SET nmPessoa = :N WHERE cdPessoa = 1"), {{"N", QStringLiteral("WWWWWWWWW WWWWWWWWW WWWWWWWWW WWWWWWWWWW")}});
    sql(QStringLiteral("UPDATE TpLancto SET dsCusto = :N WHERE cdTipo = 2"), {{"N", QString(30, QLatin1Char('W'))}});
    sql(QStringLiteral("UPDATE GpCusto SET dsCusto = :N WHERE cdCusto = 1"), {{"N", QString(50, QLatin1Char('W'))}});
    sql(QStringLiteral("UPDATE Parcela SET vlValor = 98765432.19 WHERE dsLancamento = 'R1'"));
    auto* t = abre<TFrmPosFin>("MiEstFin", 410, "0");
    ASSERT_NE(t, nullptr);
    t->RGPR->button(3)->click();
    t->Date1->setDate(ReferenciaPosicao);
    for (const int agrupar : {0, 1, 2}) {
        t->RgFiltro->button(agrupar)->click();
        auto paginas = zv::teste::previa([&] { zv::teste::clica(t->BtnImprimir); }, QStringLiteral("financeiro-posicao-nomes-%1.png").arg(agrupar));
        ASSERT_TRUE(paginas);
        EXPECT_EQ(zv::teste::textosCortados(*paginas), QStringList()) << agrupar;
        EXPECT_EQ(zv::teste::textosSobrepostos(*paginas), QStringList()) << agrupar;
    }
}

} // namespace
