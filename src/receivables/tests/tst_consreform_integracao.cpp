/*
 * Runs a renegotiation through the real commit and checks that the query screen can find and
 * reprint it. The fixture stores two open orders; renegocia() selects them, builds three new
 * instalments and saves them as letter 1. The test then reads the result through documentoDaCarta
 * and again through the screen, whose print function is replaced so that the letter is captured
 * instead of printed.
 */
#include "TesteReceber.h"
#include "NomeadosTeste.h"
#include "receivables/consreform/ConParcReformuladas.h"
#include "receivables/consreform/ConsultaReformulacao.h"
#include "receivables/renegociacao/GravaReformulacao.h"
#include "receivables/renegociacao/ImpressaoRenegociacao.h"
#include "receivables/renegociacao/ReformulacaoParcelas.h"

#include <QComboBox>
#include <QPushButton>
#include <QTableWidget>

using namespace zv::teste;

namespace {

// Two open orders of a customer (60,00 + 40,00) renegotiated through the commit into 3
// instalments every 30 days, then found and reprinted by the query screen.
class ConsultaAposRenegociar : public TesteReceber {
protected:
    void SetUp() override
    {
        TesteReceber::SetUp();
        pessoa(10, u("Ana Cliente"));
        insere(u("TP_COBRANCA"), {{"cdCobranca", 3}, {"dsDescricao", u("Carteira")}});
        documento(u("000005"), 10, u("F"), 1, {{"60,00", "0", QDate(2026, 4, 10)}});
        documento(u("000006"), 10, u("F"), 1, {{"40,00", "0", QDate(2026, 4, 20)}});
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {40});
    }
    void TearDown() override
    {
        delete t;
        processa();
        TesteReceber::TearDown();
    }
    // Returns the number of the saved letter, 1 for the first one. The filter's dates are wide so
    // that both orders of customer 10 are selected, for a total of 60,00 + 40,00 = 100,00.
    qint64 renegocia()
    {
        using namespace zv::receber;
        FiltroReformulacao f;
        f.cdPessoa = 10;
        f.modo = ModoReformulacao::Receber;
        f.data = FiltroDataReformulacao::Emissao;
        f.inicio = QDate(2020, 1, 1);
        f.fim = QDate(2030, 1, 1);
        PedidoReformulacao p;
        p.cdPessoa = 10;
        for (const ParcelaReformulavel& l : parcelasReformulaveis(db(), f))
            p.selecao.append(linhaSelecao(l));
        p.total = totalSelecao(p.selecao);
        ParametrosMontagem m;
        m.quantidade = 3;
        m.primeiroVencimento = QDate(2026, 4, 1);
        m.total = p.total;
        m.base = u("000001");
        p.novas = montaReformulacao(m);
        // The new instalments have to add up to p.total before the save: 100,00 in three leaves a
        // cent over, which ends up on the first one, 33,34, with 33,33 on the other two.
        ajustaCentavo(p.novas, p.total);
        p.emissao = QDate(2026, 3, 16);
        p.cdCobranca = 3;
        p.dsUf = u("SE");
        p.dataCarta = QDate(2026, 3, 16);
        return gravaReformulacao(db(), p);
    }
    TFrmConParcReformuladas* t = nullptr;
};

TEST_F(ConsultaAposRenegociar, ReprintsLetterOneWithItsThreeNewInstalments)
{
    ASSERT_EQ(renegocia(), 1);
    const auto doc = zv::receber::consreform::documentoDaCarta(db(), 1, 10);
    ASSERT_TRUE(doc.has_value());
    EXPECT_EQ(doc->dsStatus, u("B"));
    QStringList valores;
    for (const auto& p : doc->parcelas)
        valores << p.vlValor.formata(2, false) + u(" ") + p.dtVencimento.toString(u("dd/MM/yyyy"));
    EXPECT_EQ(valores, (QStringList{u("33,34 01/04/2026"), u("33,33 01/05/2026"), u("33,33 31/05/2026")}));

    t = new TFrmConParcReformuladas;
    t->mostra();
    processa();
    const int i = t->CmbConsulta->findText(u("ANA CLIENTE"));
    ASSERT_GE(i, 0);
    t->CmbConsulta->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which Qt keeps for a choice made by the user, so
    // the test sends the signal itself to make the screen load the letters.
    Q_EMIT t->CmbConsulta->activated(i);
    processa();
    ASSERT_EQ(t->DBGrid2->rowCount(), 1);
    EXPECT_EQ(t->DBGrid1->rowCount(), 2);

    std::vector<zv::receber::CartaParaImprimir> cartas;
    const auto anterior = TFrmConParcReformuladas::impressaoCarta();
    // The function is set on the class, not on this screen object, and it writes into a local of
    // the test, so the former one must be back in place before the test ends.
    TFrmConParcReformuladas::impressaoCarta() = [&](const zv::receber::CartaParaImprimir& c, QWidget*) { cartas.push_back(c); };
    mensagens().responde({false});
    clica(t->BtnImprimir);
    TFrmConParcReformuladas::impressaoCarta() = anterior;
    ASSERT_EQ(cartas.size(), 1u);
    EXPECT_EQ(cartas[0].nrCarta, 1);
    EXPECT_EQ(cartas[0].linhas.filter(u("31/05/2026")).size(), 1);
    EXPECT_TRUE(cartas[0].linhas.contains(u("Total --->") + QString(42, u' ') + u("100,00")));
}

} // namespace
