// The store of the technicians' service calls and their materials: numbers, settle, change with
// removed materials, delete, the technician's clash and the checks made before a write.
#include "domain/posvenda/DAOChamado.h"
#include "platform/core/Erro.h"
#include "platform/db/Conexao.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"
#include "TesteDominio.h"

#include <QMutex>
#include <QSet>
#include <QThread>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <limits>
#include <memory>

using zv::teste::TesteDominio;

namespace {

class ChamadoStore : public TesteDominio {
protected:
    void SetUp() override
    {
        TesteDominio::SetUp();
        insere("Pessoa", {{"cdPessoa", 10}, {"nmPessoa", QStringLiteral("Padaria Central")}});
        insere("Pessoa", {{"cdPessoa", 11}, {"nmPessoa", QStringLiteral("Mercado Bom Preço")}});
        insere("Pessoa", {{"cdPessoa", 20}, {"nmPessoa", QStringLiteral("Carlos Técnico")}});
        insere("Pessoa", {{"cdPessoa", 21}, {"nmPessoa", QStringLiteral("Ana Técnica")}});
        insere("Funcionario", {{"cdPessoa", 20}, {"nmFuncionario", QStringLiteral("Carlos Técnico")}});
        insere("Funcionario", {{"cdPessoa", 21}, {"nmFuncionario", QStringLiteral("Ana Técnica")}});
        for (int produto : {501, 502, 503}) // the materials of the calls
            insere("Produto", {{"cdProduto", produto}, {"nmProduto", QStringLiteral("MATERIAL %1").arg(produto)}});
    }

    static TLinhaChamado chamado(int cliente = 10, int tecnico = 20, const QString& hora = QStringLiteral("9:30:00"))
    {
        TLinhaChamado c;
        c.dtData = QDate(2026, 3, 10);
        c.hrmarcada = hora;
        c.cdPessoa = cliente;
        c.cdPessoa_1 = tecnico;
        c.dsContato = QStringLiteral("Sr. Joaquim");
        c.dsCausa = QStringLiteral("Balança não liga");
        return c;
    }
    static TItemChamado item(int produto, double qtd, const char* valor, char tipo = 'C')
    {
        TItemChamado i;
        i.cdProduto = produto;
        i.nrQtd = qtd;
        i.vlUnitario = zv::Currency::deTexto(QString::fromLatin1(valor));
        i.dsTipo = QLatin1Char(tipo);
        return i;
    }
    int insereChamado(const TLinhaChamado& c)
    {
        zv::db::Transacao t(db());
        const int n = TDAOChamado::insere(t, c);
        t.confirma();
        return n;
    }
    // The call's stored materials as "product|quantity|value|exit".
    QStringList itens(int cdChamado)
    {
        QStringList r;
        for (const TItemChamado& i : TDAOChamado::itens(db(), cdChamado))
            r << QStringLiteral("%1|%2|%3|%4").arg(i.cdProduto).arg(i.nrQtd).arg(i.vlUnitario.formata(2, false)).arg(i.dsTipo);
        return r;
    }
};

// A new call takes the largest number plus one; settling writes "F", the solution, the dates and
// times and the materials; an empty date on a later settle keeps the stored one.
TEST_F(ChamadoStore, InsereNumeraEBaixaGravaStatusDatasEItens)
{
    insere("Chamado", {{"cdChamado", 7}, {"dsStatus", QStringLiteral("A")}, {"dtData", QDate(2026, 1, 5)}});
    const int n = insereChamado(chamado());
    EXPECT_EQ(n, 8);
    EXPECT_EQ(TDAOChamado::proximoNumero(db()), 9);
    const auto lido = TDAOChamado::carrega(db(), n);
    ASSERT_TRUE(lido);
    EXPECT_EQ(lido->dsStatus, QStringLiteral("A"));
    EXPECT_EQ(lido->dsTipo, QStringLiteral("C"));
    EXPECT_EQ(lido->dtData, QDate(2026, 3, 10));
    EXPECT_EQ(lido->hrmarcada, QStringLiteral("9:30:00"));
    EXPECT_FALSE(lido->hrEncerramento);

    TBaixaChamado b;
    b.cdChamado = n;
    b.solucao = QStringLiteral("Trocada a fonte");
    b.dtChegada = QDate(2026, 3, 10);
    b.hrChegada = QTime(9, 40);
    b.dtSaida = QDate(2026, 3, 11);
    b.hrSaida = QTime(11, 5, 30);
    b.itens = {item(501, 1, "35,90"), item(502, 2.5, "4,20", 'V')};
    {
        zv::db::Transacao t(db());
        TDAOChamado::baixa(t, *lido, *lido, b);
        t.confirma();
    }
    auto baixado = TDAOChamado::carrega(db(), n);
    ASSERT_TRUE(baixado);
    EXPECT_EQ(baixado->dsStatus, QStringLiteral("F"));
    EXPECT_EQ(baixado->solucao, QStringLiteral("Trocada a fonte"));
    EXPECT_EQ(baixado->dtChegada, QDate(2026, 3, 10));
    EXPECT_EQ(baixado->dtSaida, QDate(2026, 3, 11));
    EXPECT_EQ(baixado->hrChegada, QTime(9, 40));
    EXPECT_EQ(baixado->hrSaida, QTime(11, 5, 30));
    EXPECT_EQ(baixado->dtData, QDate(2026, 3, 10));
    EXPECT_EQ(itens(n), (QStringList{"501|1|35,90|C", "502|2.5|4,20|V"}));

    // A closed call is not settled again from the copy loaded while it was open.
    {
        zv::db::Transacao t(db());
        EXPECT_THROW(TDAOChamado::baixa(t, *lido, *lido, b), zv::db::CopiaVencida);
    }
    // Opened again and settled without dates and with a closing time: the dates stay, no item doubles.
    sql(QStringLiteral("UPDATE Chamado SET dsStatus = 'A' WHERE cdChamado = :c"), {{"c", n}});
    const auto aberto = TDAOChamado::carrega(db(), n);
    b.dtChegada = QDate();
    b.dtSaida = QDate();
    b.hrEncerramento = QStringLiteral("12:00:00");
    {
        zv::db::Transacao t(db());
        TDAOChamado::baixa(t, *aberto, *aberto, b);
        t.confirma();
    }
    baixado = TDAOChamado::carrega(db(), n);
    EXPECT_EQ(baixado->dtChegada, QDate(2026, 3, 10));
    EXPECT_EQ(baixado->dtSaida, QDate(2026, 3, 11));
    EXPECT_EQ(baixado->hrEncerramento.value_or(QString()), QStringLiteral("12:00:00"));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteChamado WHERE cdChamado = :c"), {{"c", n}}).toInt(), 2);
}

// A change writes every column (empty dates as null) and makes the stored materials those of the
// list: a removed one is deleted by the save's transaction only, so an undone save keeps it.
TEST_F(ChamadoStore, AlteracaoApagaMaterialRemovidoSoNaGravacao)
{
    TLinhaChamado c = chamado();
    c.itens = {item(501, 1, "35,90"), item(502, 2, "4,20")};
    c.dtChegada = QDate(2026, 3, 10);
    c.cdChamado = insereChamado(c);
    ASSERT_EQ(itens(c.cdChamado), (QStringList{"501|1|35,90|C", "502|2|4,20|C"}));
    const TLinhaChamado carregado = *TDAOChamado::carrega(db(), c.cdChamado);

    c.itens = {item(501, 3, "35,90", 'V'), item(503, 1, "1,00")};
    c.dsStatus = QStringLiteral("C");
    c.dtChegada = QDate();
    {
        // Undone: nothing of the change is kept, the removed material included.
        zv::db::Transacao t(db());
        TDAOChamado::altera(t, carregado, carregado, c);
    }
    EXPECT_EQ(itens(c.cdChamado), (QStringList{"501|1|35,90|C", "502|2|4,20|C"}));
    {
        zv::db::Transacao t(db());
        TDAOChamado::altera(t, carregado, carregado, c);
        t.confirma();
    }
    EXPECT_EQ(itens(c.cdChamado), (QStringList{"501|3|35,90|V", "503|1|1,00|C"}));
    const auto lido = TDAOChamado::carrega(db(), c.cdChamado);
    EXPECT_EQ(lido->dsStatus, QStringLiteral("C"));
    EXPECT_FALSE(lido->dtChegada.isValid());
    EXPECT_TRUE(um(QStringLiteral("SELECT dtChegada FROM Chamado WHERE cdChamado = :c"), {{"c", c.cdChamado}}).isNull());

    // A call removed meanwhile is not silently "changed".
    c.cdChamado = 999;
    TLinhaChamado outro = carregado;
    outro.cdChamado = 999;
    zv::db::Transacao t(db());
    EXPECT_THROW(TDAOChamado::altera(t, outro, outro, c), zv::db::CopiaVencida);
}

// Deleting a call removes its materials; a new call under the same number starts with none.
TEST_F(ChamadoStore, ExclusaoLevaOsMateriaisENovoChamadoNaoHerda)
{
    TLinhaChamado c = chamado();
    c.itens = {item(501, 1, "35,90"), item(502, 2, "4,20")};
    const int n = insereChamado(c);
    {
        zv::db::Transacao t(db());
        TDAOChamado::exclui(t, n);
        t.confirma();
    }
    EXPECT_FALSE(TDAOChamado::carrega(db(), n));
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM IteChamado")).toInt(), 0);
    EXPECT_EQ(insereChamado(chamado()), n);
    EXPECT_TRUE(itens(n).isEmpty());
}

// A technician's date and scheduled time are taken by any stored call of his, in any status,
// unless the time is midnight.
TEST_F(ChamadoStore, ConflitoDeTecnicoDataEHora)
{
    TLinhaChamado fechado = chamado(11, 20, QStringLiteral("9:30:00"));
    fechado.dsStatus = QStringLiteral("F");
    const int n = insereChamado(fechado);
    insereChamado(chamado(10, 20, TDAOChamado::textoHora(QTime(0, 0))));
    EXPECT_EQ(TDAOChamado::textoHora(QTime(8, 0)), QStringLiteral("8:00:00"));

    struct Caso {
        int tecnico;
        QDate data;
        QString hora;
        bool conflita;
    } casos[] = {
        {20, QDate(2026, 3, 10), QStringLiteral("9:30:00"), true},
        {21, QDate(2026, 3, 10), QStringLiteral("9:30:00"), false},
        {20, QDate(2026, 3, 11), QStringLiteral("9:30:00"), false},
        {20, QDate(2026, 3, 10), QStringLiteral("9:31:00"), false},
        {20, QDate(2026, 3, 10), QStringLiteral("0:00:00"), false},
    };
    for (const Caso& k : casos) {
        const auto c = TDAOChamado::conflito(db(), k.tecnico, k.data, k.hora);
        EXPECT_EQ(c.has_value(), k.conflita) << k.tecnico << " " << k.hora.toStdString();
        if (c && k.conflita) {
            EXPECT_EQ(c->cdChamado, n);
            EXPECT_EQ(c->nmCliente, QStringLiteral("Mercado Bom Preço"));
            EXPECT_EQ(c->dtData, QDate(2026, 3, 10));
        }
    }
}

// Values a save may not write are refused before any row is touched: the requester is refused
// past 20 characters (not cut), quantities must be finite and above zero, values not negative,
// a product appears once.
TEST_F(ChamadoStore, ValoresRecusadosAntesDeGravar)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Caso {
        const char* nome;
        std::function<void(TLinhaChamado&)> muda;
    } casos[] = {
        {"solicitante longo", [](TLinhaChamado& c) { c.dsContato = QString(21, QLatin1Char('x')); }},
        {"quantidade NaN", [&](TLinhaChamado& c) { c.itens = {item(501, nan, "1,00")}; }},
        {"quantidade infinita", [](TLinhaChamado& c) { c.itens = {item(501, INFINITY, "1,00")}; }},
        {"quantidade zero", [](TLinhaChamado& c) { c.itens = {item(501, 0, "1,00")}; }},
        {"valor negativo", [](TLinhaChamado& c) { c.itens = {item(501, 1, "-1,00")}; }},
        {"produto repetido", [](TLinhaChamado& c) { c.itens = {item(501, 1, "1,00"), item(501, 2, "1,00")}; }},
        {"saída desconhecida", [](TLinhaChamado& c) { c.itens = {item(501, 1, "1,00", 'X')}; }},
        {"tipo desconhecido", [](TLinhaChamado& c) { c.dsTipo = QStringLiteral("Z"); }},
        {"sem técnico", [](TLinhaChamado& c) { c.cdPessoa_1 = 0; }},
    };
    for (const Caso& k : casos) {
        TLinhaChamado c = chamado();
        k.muda(c);
        EXPECT_THROW(TDAOChamado::verificaValores(c), zv::Erro) << k.nome;
        zv::db::Transacao t(db());
        EXPECT_THROW(TDAOChamado::insere(t, c), zv::Erro) << k.nome;
    }
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(*) FROM Chamado")).toInt(), 0);
    TLinhaChamado vinte = chamado();
    vinte.dsContato = QString(20, QLatin1Char('x'));
    EXPECT_EQ(TDAOChamado::carrega(db(), insereChamado(vinte))->dsContato, vinte.dsContato);
}

// Two workstations inserting calls at the same time, each on its own connection, take distinct
// numbers and lose none of their calls.
TEST_F(ChamadoStore, InsercoesSimultaneasTomamNumerosDistintos)
{
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    constexpr int PorEstacao = 8;
    QMutex mutex;
    QList<int> numeros;
    QStringList erros;
    auto estacao = [&](const QString& nome, int tecnico) {
        return QThread::create([&, nome, tecnico] {
            try {
                const QSqlDatabase c = zv::db::abre(nome, p);
                for (int i = 0; i < PorEstacao; ++i) {
                    TLinhaChamado ch = chamado(10, tecnico, TDAOChamado::textoHora(QTime(8, i)));
                    zv::db::Transacao t(c);
                    const int n = TDAOChamado::insere(t, ch);
                    t.confirma();
                    QMutexLocker l(&mutex);
                    numeros << n;
                }
            } catch (const std::exception& x) {
                QMutexLocker l(&mutex);
                erros << zv::detalheDe(x);
            }
            zv::db::fecha(nome);
        });
    };
    std::unique_ptr<QThread> a(estacao(QStringLiteral("chamadoA"), 20));
    std::unique_ptr<QThread> b(estacao(QStringLiteral("chamadoB"), 21));
    a->start();
    b->start();
    a->wait();
    b->wait();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(QLatin1Char('\n')).toStdString();
    EXPECT_EQ(QSet<int>(numeros.begin(), numeros.end()).size(), 2 * PorEstacao);
    EXPECT_EQ(um(QStringLiteral("SELECT COUNT(DISTINCT cdChamado) FROM Chamado")).toInt(), 2 * PorEstacao);
}

} // namespace
