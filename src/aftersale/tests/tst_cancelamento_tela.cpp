/*
 * Drives the cancellation screen through the menu and checks the warning it gives on opening. The
 * fixture supplies the people and a helper that writes pending records through the DAO; the test
 * opens the screen with two records pending, then again after removing them.
 */
#include "aftersale/cancelamento/DAOPosVendaCancelamento.h"
#include "aftersale/cancelamento/FrmCancelamento.h"
#include "TelasPosVenda.h"
#include "TesteCadastroMenu.h"

using namespace zv::posvenda;

namespace {

class CancelamentoTela : public TesteCadastroMenu {
protected:
    void SetUp() override
    {
        TesteCadastroMenu::SetUp();
        registraTelasPosVenda();
        // Codes 7 and 8 are the ones the test passes to pendente(), and the expected warning shows
        // these names beside them.
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (7, 'CLIENTE SETE', 'C', 'S')"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, dsAtivo) VALUES (8, 'CLIENTE OITO', 'C', 'S')"));
    }
    // Each record is registered first; with aceito true it is then also marked accepted, under the
    // same number, person and "H". So 000300 ends as accepted and 000301 stays without an answer.
    void pendente(const char* numero, int pessoa, bool aceito)
    {
        TDAOPosVendaCancelamento::registraPendente(
            db(), {QString::fromLatin1(numero), pessoa, QStringLiteral("H"), QStringLiteral("3526"), 1, QStringLiteral("Venda em duplicidade")});
        if (aceito)
            TDAOPosVendaCancelamento::homologaPendente(db(), QString::fromLatin1(numero), pessoa, QStringLiteral("H"));
    }
};

// The records of cancellations left halfway (the authority accepted and the database step did not
// run; or no answer was recorded) are told when the screen opens, and nothing when none is left.
TEST_F(CancelamentoTela, AvisaCancelamentosDeNotaNaoConcluidos)
{
    p->show();
    // Both records must exist before the screen opens, since the warning is given at opening.
    pendente("000300", 7, true);
    pendente("000301", 8, false);
    auto* t = abreItem<TFrmCancelamento>("MiCancelamento", 23, QStringLiteral("0"));
    ASSERT_NE(t, nullptr);
    zv::teste::foto(p, QStringLiteral("cancelamento-pendentes.png"));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Há cancelamentos de nota fiscal eletrônica não concluídos:\n"
                                                   "Lançamento 000300 de CLIENTE SETE | 7: cancelado na SEFAZ, falta concluir no sistema\n"
                                                   "Lançamento 000301 de CLIENTE OITO | 8: enviado à SEFAZ sem resposta registrada\n"
                                                   "Confirme novamente o cancelamento de cada um para concluí-lo."));
    // Stops the test here if nothing was logged, because back() on an empty container is
    // undefined.
    ASSERT_FALSE(mensagens().registros().empty());
    EXPECT_EQ(mensagens().registros().back().titulo, QStringLiteral("Atenção"));
    fecha(QStringLiteral("MiCancelamento"));

    TDAOPosVendaCancelamento::removePendente(db(), QStringLiteral("000300"), 7, QStringLiteral("H"));
    TDAOPosVendaCancelamento::removePendente(db(), QStringLiteral("000301"), 8, QStringLiteral("H"));
    // Drops the first opening's warning, so the final check sees only what the second opening
    // produces.
    mensagens().limpa();
    ASSERT_NE(abreItem<TFrmCancelamento>("MiCancelamento", 23, QStringLiteral("0")), nullptr);
    EXPECT_TRUE(mensagens().textos().isEmpty()) << mensagens().textos().join(QLatin1Char('\n')).toStdString();
}

} // namespace
