// Loyalty points: the window from which a customer's points count (enrolment, last use, reset
// "ZERAR PONTUAÇÃO", expiry days) and the period's end by the server's date, and the use records
// written and cancelled inside a caller's transaction, on both engines.
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/fidelidade/NEGUsoPontos.h"
#include "domain/fidelidade/NegPremio.h"
#include "FidelidadeTeste.h"

#include <gtest/gtest.h>

using namespace zv::teste;

namespace {

class Pontos : public TesteFidelidade {
protected:
    void SetUp() override
    {
        TesteFidelidade::SetUp();
        m_zerar = premio(QStringLiteral("ZERAR PONTUAÇÃO"), 1, QDate(2026, 1, 1), QDate(2026, 12, 31));
        m_bone = premio(QStringLiteral("BONÉ"), 100, QDate(2026, 1, 1), QDate(2026, 12, 31));
    }

    // A use as it stands in the table: the prize, the launch and the moment.
    void uso(int cd, int idPremio, const char* lancamento, const QDateTime& momento)
    {
        insere("UsoPontos", {{"idPremio", idPremio}, {"cdPessoa", cd}, {"dsLancamento", QString::fromLatin1(lancamento)},
                             {"dsStatus", QStringLiteral("F")}, {"dtUso", momento}});
    }
    int usos(const QString& lancamento)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM UsoPontos WHERE cdPessoa = :cd AND dsLancamento = :l"),
                  {{"cd", Cliente}, {"l", lancamento}})
            .toInt();
    }

    int m_zerar = 0;
    int m_bone = 0;
};

} // namespace

TEST_F(Pontos, JanelaPelaDataDoServidor)
{
    // Today is 16/03 on the server and 30/04 on the workstation; every answer follows the server.
    struct Evento {
        QDateTime momento;
        bool zera = false;
        bool cancelado = false;
    };
    const struct {
        const char* caso;
        QDate adesao;
        QList<Evento> eventos; // in the order they were recorded
        QDateTime esperado;
    } casos[] = {
        {"aderiu há 10 dias: desde a adesão", QDate(2026, 3, 6), {}, em(6, 3)},
        {"aderiu há 40 dias: hoje menos 30", QDate(2026, 2, 4), {}, em(14, 2)},
        {"uso há 5 dias e zerou há 2: desde a zeragem", QDate(2026, 1, 1),
         {{em(11, 3, 10, 30)}, {em(14, 3, 9, 0), true}}, em(14, 3, 9, 0)},
        {"zerou há 5 dias e uso há 2: desde o uso", QDate(2026, 1, 1),
         {{em(11, 3, 10, 30), true}, {em(14, 3, 15, 0)}}, em(14, 3, 15, 0)},
        {"uso com venda cancelada não conta", QDate(2026, 3, 6), {{em(14, 3, 15, 0), false, true}}, em(6, 3)},
        {"uso há 31 dias: hoje menos 30", QDate(2026, 1, 1), {{em(13, 2, 0, 0)}}, em(14, 2)},
    };
    int cd = 100;
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        ++cd;
        int n = 0;
        for (const Evento& e : c.eventos) {
            const QByteArray numero = "U" + QByteArray::number(++n);
            // A reset is recorded without a sale of its own.
            if (!e.zera)
                venda(numero.constData(), cd, e.momento, "10", e.cancelado ? QVariant(QStringLiteral("S")) : QVariant());
            uso(cd, e.zera ? m_zerar : m_bone, numero.constData(), e.momento);
        }
        TCliente cliente;
        cliente.setcodigo(cd);
        cliente.setdtFidelizacao(QDateTime(c.adesao, QTime(0, 0)));
        TFator f;
        f.setdiasExpiracao(30);
        cliente.setfator(f);
        EXPECT_EQ(TNEGUsoPontos::GetUltimaDataDeUsoDePontos(cliente), c.esperado);
    }
}

TEST_F(Pontos, PontosContamAteOntemPeloServidor)
{
    // 150 on 10/03 (fixture); 40 yesterday and 25 today by the server, 60 on the workstation's
    // yesterday: only the first two count.
    venda("V2", Cliente, em(15, 3, 18, 0), "40");
    venda("V3", Cliente, em(16, 3, 9, 0), "25");
    venda("V4", Cliente, em(29, 4, 9, 0), "60");
    const TCliente maria = cliente();
    EXPECT_EQ(TNEGCliente::GetTotalPontosClienteFidelidade(&maria), 190);
}

TEST_F(Pontos, RegistroNaTransacaoDoChamadorEDataDoServidor)
{
    const TCliente maria = cliente();
    const std::optional<TPremio> bone = TNegPremio::getPremio(m_bone);

    // Undone with the caller's transaction.
    {
        zv::db::Transacao t(db());
        TNEGUsoPontos::RegistraUsoPontosFidelidade(db(), bone, QStringLiteral("F"), QStringLiteral("000123"), maria);
        EXPECT_TRUE(TNEGUsoPontos::GetLancamento(Cliente, QStringLiteral("000123"), QStringLiteral("F")))
            << "visível dentro da transação";
    }
    EXPECT_FALSE(TNEGUsoPontos::GetLancamento(Cliente, QStringLiteral("000123"), QStringLiteral("F")));

    // Kept with it: the server's moment, not the workstation's.
    {
        zv::db::Transacao t(db());
        TNEGUsoPontos::RegistraUsoPontosFidelidade(db(), bone, QStringLiteral("F"), QStringLiteral("000123"), maria);
        TNEGUsoPontos::RegistraUsoPontosFidelidade(db(), std::nullopt, QStringLiteral("F"), QStringLiteral("000124"), maria);
        t.confirma();
    }
    EXPECT_TRUE(TNEGUsoPontos::GetLancamento(Cliente, QStringLiteral("000123"), QStringLiteral("F")));
    EXPECT_FALSE(TNEGUsoPontos::GetLancamento(Cliente, QStringLiteral("000123"), QStringLiteral("E"))) << "outro tipo";
    EXPECT_FALSE(TNEGUsoPontos::GetLancamento(Cliente, QStringLiteral("000124"), QStringLiteral("F"))) << "sem prêmio: nada";
    EXPECT_EQ(um(QStringLiteral("SELECT idPremio FROM UsoPontos WHERE dsLancamento = '000123'")).toInt(), m_bone);
    EXPECT_EQ(zv::db::momentoDe(um(QStringLiteral("SELECT dtUso FROM UsoPontos WHERE dsLancamento = '000123'"))),
              em(16, 3, 10, 0));

    // Outside any transaction it commits on its own.
    TNEGUsoPontos::RegistraUsoPontosFidelidade(db(), bone, QStringLiteral("F"), QStringLiteral("000125"), maria);
    EXPECT_EQ(usos(QStringLiteral("000125")), 1);

    // A failure carries its reason and dooms the caller's transaction: nothing of it is kept.
    {
        zv::db::Transacao t(db());
        TNEGUsoPontos::RegistraUsoPontosFidelidade(db(), bone, QStringLiteral("F"), QStringLiteral("000126"), maria);
        const QString erro = erroDe([&] {
            TNEGUsoPontos::RegistraUsoPontosFidelidade(db(), bone, QStringLiteral("F"), QStringLiteral("000") + QChar(0) + QStringLiteral("127"), maria);
        });
        EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao registrar uso de pontos. Motivo: "))) << erro.toStdString();
        EXPECT_FALSE(erroDe([&] { t.confirma(); }).isEmpty());
    }
    EXPECT_EQ(usos(QStringLiteral("000126")), 0);
}

// A prize another station deleted after it was chosen: the use is refused naming it, nothing stored.
TEST_F(Pontos, UsoDePremioExcluidoPorOutraEstacaoRecusado)
{
    const TCliente maria = cliente();
    const std::optional<TPremio> bone = TNegPremio::getPremio(m_bone);
    ASSERT_TRUE(bone);
    zv::db::executa(outraEstacao(), QStringLiteral("DELETE FROM Premio WHERE idPremio = :p"), {{"p", m_bone}});
    const QString erro = erroDe([&] {
        TNEGUsoPontos::RegistraUsoPontosFidelidade(db(), bone, QStringLiteral("F"), QStringLiteral("000130"), maria);
    });
    EXPECT_EQ(erro, QStringLiteral("Erro ao registrar uso de pontos. Motivo: O prêmio %1 - %2 foi excluído por outra estação. "
                                   "Nada foi gravado.")
                        .arg(m_bone)
                        .arg(bone->dsPremio()));
    EXPECT_EQ(usos(QStringLiteral("000130")), 0);
}

TEST_F(Pontos, RegistroMoveAJanelaParaAVenda)
{
    // The use's sale at 15/03 14:00 becomes the last event.
    venda("000200", Cliente, em(15, 3, 14, 0), "10");
    TNEGUsoPontos::RegistraUsoPontosFidelidade(db(), TNegPremio::getPremio(m_bone), QStringLiteral("F"),
                                               QStringLiteral("000200"), cliente());
    EXPECT_EQ(TNEGUsoPontos::GetUltimaDataDeUsoDePontos(cliente()), em(15, 3, 14, 0));
    // A reset recorded later (the server's moment) moves it again.
    TNEGUsoPontos::RegistraUsoPontosFidelidade(db(), TNegPremio::GetPremioZerarPontuacao(), QStringLiteral("F"),
                                               QStringLiteral("000201"), cliente());
    EXPECT_EQ(TNEGUsoPontos::GetUltimaDataZerouPontos(cliente()), em(16, 3, 10, 0));
    EXPECT_EQ(TNEGUsoPontos::GetUltimaDataDeUsoDePontos(cliente()), em(16, 3, 10, 0));
}

TEST_F(Pontos, CancelamentoNaTransacaoDoChamador)
{
    uso(Cliente, m_bone, "000300", em(15, 3, 9, 0));
    uso(Cliente, m_bone, "000300", em(15, 3, 9, 5));
    uso(Cliente, m_bone, "000301", em(15, 3, 9, 10));
    uso(51, m_bone, "000300", em(15, 3, 9, 15)); // another customer's launch of the same number

    {
        zv::db::Transacao t(db());
        TNEGUsoPontos::CancelaUsoPontosFidelidade(Cliente, QStringLiteral("000300"), QStringLiteral("F"));
        EXPECT_EQ(usos(QStringLiteral("000300")), 0);
    }
    EXPECT_EQ(usos(QStringLiteral("000300")), 2) << "desfeito com a transação do chamador";

    {
        zv::db::Transacao t(db());
        TNEGUsoPontos::CancelaUsoPontosFidelidade(Cliente, QStringLiteral("000300"), QStringLiteral("F"));
        t.confirma();
    }
    EXPECT_EQ(usos(QStringLiteral("000300")), 0);
    EXPECT_EQ(usos(QStringLiteral("000301")), 1) << "outro lançamento fica";
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM UsoPontos WHERE cdPessoa = 51")).toInt(), 1) << "outro cliente fica";

    const QString erro = erroDe([] {
        TNEGUsoPontos::CancelaUsoPontosFidelidade(Cliente, QStringLiteral("000") + QChar(0) + QStringLiteral("301"), QStringLiteral("F"));
    });
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Erro ao cancelar uso de pontos. "))) << erro.toStdString();
    EXPECT_EQ(usos(QStringLiteral("000301")), 1);
}
