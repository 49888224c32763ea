#include "domain/pessoas/DAOConcorrente.h"
#include "domain/posvenda/DAOChamado.h"
#include "platform/db/Transacao.h"
#include "TesteDominio.h"

#include <QDate>
#include <QSqlRecord>
#include <gtest/gtest.h>

using zv::teste::TesteDominio;

namespace {

class ChamadosConcorrentes : public TesteDominio {
protected:
    // The rows of the statement, their columns joined by "|" (null read as "<nulo>").
    QStringList linhas(const QString& consulta)
    {
        zv::db::Consulta q(db(), consulta);
        q.executa();
        QStringList resultado;
        while (q.proxima()) {
            QStringList valores;
            for (int i = 0; i < q.registro().count(); ++i)
                valores << (q.valor(i).isNull() ? QStringLiteral("<nulo>") : q.valor(i).toString());
            resultado << valores.join(QLatin1Char('|'));
        }
        return resultado;
    }
};

// The visits become open preventive calls under the codes after the largest one, the technician
// null when none, the contact cut to the column's 20 characters; closing up to a day closes only
// the calls dated up to it.
TEST_F(ChamadosConcorrentes, VisitasPreventivasEFechamento)
{
    insere("Chamado", {{"cdChamado", 7}, {"dsStatus", QStringLiteral("A")}, {"dtData", QDate(2026, 1, 5)}});
    for (int pessoa : {15, 16, 40}) // the customers and the technician of the visits
        insere("Pessoa", {{"cdPessoa", pessoa}, {"nmPessoa", QStringLiteral("PESSOA %1").arg(pessoa)}});
    {
        zv::db::Transacao t(db());
        TDAOChamado::InsereVisitas(t, {{15, 40, QDate(2026, 2, 2), QStringLiteral("Mercado São João da Esquina")},
                                       {16, QVariant(), QDate(2026, 3, 2), QStringLiteral("Padaria")}});
        t.confirma();
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdChamado, dsStatus, dsTipo, dtData, dsCausa, cdPessoa, cdPessoa_1, hrmarcada, "
                                    "dsContato FROM Chamado WHERE cdChamado > 7 ORDER BY cdChamado")),
              (QStringList{QStringLiteral("8|A|P|2026-02-02|Visita preventiva|15|40|8:00:00|Mercado São João da "),
                           QStringLiteral("9|A|P|2026-03-02|Visita preventiva|16|<nulo>|8:00:00|Padaria")}));

    {
        zv::db::Transacao t(db());
        TDAOChamado::FechaAte(t, QDate(2026, 2, 2));
        t.confirma();
    }
    EXPECT_EQ(linhas(QStringLiteral("SELECT cdChamado, dsStatus FROM Chamado ORDER BY cdChamado")),
              (QStringList{QStringLiteral("7|F"), QStringLiteral("8|F"), QStringLiteral("9|A")}));
}

// A competitor written, changed and removed reads back as written, under the code the database gave.
TEST_F(ChamadosConcorrentes, ConcorrenteGravadoAlteradoEExcluido)
{
    const QDateTime momento(QDate(2026, 4, 1), QTime(9, 30, 15));
    qint64 primeiro = 0, segundo = 0;
    {
        zv::db::Transacao t(db());
        primeiro = TDAOConcorrente::Insere(t, {0, QStringLiteral("Supermercado Ação"), QStringLiteral("1933334444"), momento});
        segundo = TDAOConcorrente::Insere(t, {0, QStringLiteral("Atacadão"), QString(), momento});
        t.confirma();
    }
    EXPECT_GT(primeiro, 0);
    EXPECT_GT(segundo, primeiro);
    EXPECT_EQ(um(QStringLiteral("SELECT nmConcorrente FROM Concorrente WHERE cdConcorrente = :c"), {{"c", primeiro}}).toString(),
              QStringLiteral("Supermercado Ação"));

    {
        zv::db::Transacao t(db());
        TDAOConcorrente::Altera(t, {primeiro, QStringLiteral("Supermercado Ação"), QStringLiteral("1933334444"), momento},
                                {primeiro, QStringLiteral("Super Ação"), QStringLiteral("19988887777"), momento.addDays(1)},
                                QStringLiteral("o concorrente"));
        EXPECT_TRUE(TDAOConcorrente::Exclui(t, segundo));
        t.confirma();
    }
    zv::db::Consulta q(db(), QStringLiteral("SELECT cdConcorrente, nmConcorrente, dsTelefone, dtCadastro FROM Concorrente"));
    q.executa();
    ASSERT_TRUE(q.proxima());
    EXPECT_EQ(q.valor(0).toLongLong(), primeiro);
    EXPECT_EQ(q.valor(1).toString(), QStringLiteral("Super Ação"));
    EXPECT_EQ(q.valor(2).toString(), QStringLiteral("19988887777"));
    EXPECT_EQ(q.valor(3).toDateTime(), momento.addDays(1));
    EXPECT_FALSE(q.proxima());
}

} // namespace
