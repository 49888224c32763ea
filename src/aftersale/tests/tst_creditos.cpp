#include "aftersale/creditos/CreditoDevolucao.h"

#include "domain/documentos/DAOLancto.h"
#include "domain/documentos/DAOParcela.h"
#include "domain/documentos/DAOVenda.h"

#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Pastas.h"
#include "platform/db/Conexao.h"
#include "platform/db/Transacao.h"
#include "platform/text/Win1252.h"

#include "Espera.h"
#include "LojaTeste.h"

#include <QFile>
#include <QThread>
#include <atomic>
#include <memory>

using namespace zv::posvenda;

namespace {

zv::Currency r(const char* v)
{
    return zv::Currency::deTexto(QString::fromLatin1(v));
}

} // namespace

// Customers 300 and 301, supplier 100, salesperson 400 (JOSE).
class Creditos : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
    }
    TDadosCredito credito(const char* numero, int pessoa, const char* valor)
    {
        TDadosCredito c;
        c.numero = TCreditoDevolucao::normalizaNumero(QString::fromLatin1(numero));
        c.emissao = QDate(2026, 3, 16);
        c.cdVendedor = 400;
        c.vendedor = QStringLiteral("JOSE");
        c.cdPessoa = pessoa;
        c.pessoa = pessoa == 300 ? QStringLiteral("CLIENTE UM") : QStringLiteral("EMPRESA DOIS");
        c.valor = r(valor);
        c.observacoes = QStringLiteral("DEVOLUCAO DE 2 CAIXAS");
        return c;
    }
    zv::Currency ofertado(const char* numero, int pessoa)
    {
        // What the payment dialog offers: the balance of the "Y" instalments of that number and person.
        return zv::Currency::deVariant(zv::db::escalar(
            db(), QStringLiteral("SELECT SUM(vlValor + COALESCE(vlAcrescimo, 0) - COALESCE(vlDesconto, 0) - COALESCE(vlAmortizado, 0)) "
                                 "FROM Parcela WHERE dsLancamento = :l AND cdPessoa = :p AND dsStatus = 'Y'"),
            {{"l", QString::fromLatin1(numero)}, {"p", pessoa}}));
    }
    int conta(const char* sql) { return zv::db::escalar(db(), QString::fromUtf8(sql)).toInt(); }
    void comando()
    {
        const QString script = zv::pastas::arquivo(QStringLiteral("imprime.sh"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ncp \"$1\" \"%1\"\n").arg(zv::pastas::arquivo(QStringLiteral("recebido.txt"))).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GravaIniQuillon(QStringLiteral("IMPRESSORA"), QStringLiteral("ComandoTexto"), QLatin1Char('"') + script + QLatin1Char('"'));
    }
};

// A credit of 80,00: one "Y" launch with one instalment, its slip of 26 lines handed to the print
// command exactly as the golden text; deleted and created again it offers 80,00, not 160,00.
TEST_F(Creditos, CreditoDeOitentaComprovanteEExclusaoSemParcelaEsquecida)
{
    const TDadosCredito c = credito(" v 123 ", 300, "80");
    EXPECT_EQ(c.numero, QStringLiteral("V123"));
    ASSERT_TRUE(TCreditoDevolucao::inclui(db(), LadoCredito::Cliente, c, 401));
    EXPECT_EQ(mensagens().ultimo(), QStringLiteral("Inclusão Ok!"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'Y' AND dsLancamento = 'V123' AND cdPessoa = 300 "
                    "AND dsUf = 'SE' AND nrParcelas = 1 AND cdImpresso = 'N' AND cdTipo = 2 AND cdComissao = 400"),
              1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Parcela WHERE dsStatus = 'Y' AND dsLancamento = 'V123' AND dsDocumento = '400' "
                    "AND vlAmortizado = 0 AND dtPagamento IS NULL AND dsObservacao = 'Crédito'"),
              1);
    EXPECT_EQ(ofertado("V123", 300), r("80"));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '17' AND dsEvento = 'Inclusão Credito módulo VORN'"), 1);

    comando();
    ASSERT_TRUE(TCreditoDevolucao::imprimeComprovante(LadoCredito::Cliente, c, QStringLiteral("LOJA TESTE")));
    const QString dourado = QStringLiteral(
        " \n"
        "       **S E M  V A L O R  F I S C A L**\n"
        " \n"
        "=============================================\n"
        "           **CREDITO PARA CLIENTE**\n"
        "LOJA TESTE\n"
        "=============================================\n"
        "Cliente: 300-CLIENTE UM\n"
        "=============================================\n"
        "N. V123       Data:   16/03/2026\n"
        "Vendedor: JOSE\n"
        "=============================================\n"
        "Observacoes: \n"
        "DEVOLUCAO DE 2 CAIXAS\n"
        "\n\n\n\n"
        " \n"
        " \n"
        "Valor do Credito: R$ 80,00\n"
        "Saldo Restante..: R$ 0,00\n"
        " \n"
        " \n"
        "  _______________________________________\n"
        "                    Visto\n");
    QFile recebido(zv::pastas::arquivo(QStringLiteral("recebido.txt")));
    ASSERT_TRUE(recebido.open(QIODevice::ReadOnly));
    const QByteArray texto = recebido.readAll();
    EXPECT_EQ(texto, zv::win1252::codifica(QString(dourado).replace(QLatin1Char('\n'), QStringLiteral("\r\n"))));
    EXPECT_EQ(texto.count("\r\n"), 26);

    ASSERT_TRUE(TCreditoDevolucao::exclui(db(), c.chave(), c.valor, 401));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Parcela WHERE dsStatus = 'Y'"), 0);
    ASSERT_TRUE(TCreditoDevolucao::inclui(db(), LadoCredito::Cliente, c, 401));
    EXPECT_EQ(ofertado("V123", 300), r("80"));
}

// A change rewrites the credit that was loaded, even when the number on screen now names another
// customer's credit, which stays as it was; the amount already used is kept.
TEST_F(Creditos, AlteracaoPelaChaveCarregada)
{
    ASSERT_TRUE(TCreditoDevolucao::inclui(db(), LadoCredito::Cliente, credito("A1", 300, "50"), 401));
    ASSERT_TRUE(TCreditoDevolucao::inclui(db(), LadoCredito::Cliente, credito("B2", 301, "30"), 401));
    zv::db::executa(db(), QStringLiteral("UPDATE Parcela SET vlAmortizado = 10 WHERE dsLancamento = 'A1'"));
    TDadosCredito mudado = credito("B2", 300, "70"); // the number typed over while changing A1
    ASSERT_EQ(TCreditoDevolucao::altera(db(), LadoCredito::Cliente, credito("A1", 300, "50"), mudado, 401),
              TCreditoDevolucao::Alteracao::Gravada);
    EXPECT_EQ(ofertado("A1", 300), r("60"));
    EXPECT_EQ(ofertado("B2", 301), r("30"));
    EXPECT_EQ(ofertado("B2", 300), zv::Currency());
}

// The refusals write nothing: a value of zero or below, a number any credit carries (customers).
TEST_F(Creditos, RecusasNaoGravam)
{
    ASSERT_TRUE(TCreditoDevolucao::inclui(db(), LadoCredito::Cliente, credito("A1", 301, "10"), 401));
    const struct {
        const char* numero;
        const char* valor;
        const char* mensagem;
    } casos[] = {
        {"Z9", "0", "Não é possível salvar um crédito com valor menor ou igual a zero"},
        {"Z9", "-5", "Não é possível salvar um crédito com valor menor ou igual a zero"},
        {"A1", "10", "Já existe um item cadastrado com esse nº identificador!"},
    };
    for (const auto& caso : casos) {
        mensagens().limpa();
        EXPECT_FALSE(TCreditoDevolucao::inclui(db(), LadoCredito::Cliente, credito(caso.numero, 300, caso.valor), 401)) << caso.valor;
        EXPECT_EQ(mensagens().ultimo(), QString::fromUtf8(caso.mensagem));
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'Y'"), 1);
    EXPECT_EQ(TCreditoDevolucao::lista(db(), LadoCredito::Cliente, {CampoFiltroCredito::Todos, {}, {}, {}}).size(), 1);
}

// Refusals name their cause: deleting a credit that is no longer there (asked by another person's
// key, or deleted on another workstation since) says so, not the refusal of a failed deletion; a
// credit made for, or moved to, a person code nobody has is refused naming the code. Nothing is
// written by any of them.
TEST_F(Creditos, RecusasDizemACausa)
{
    const TDadosCredito c = credito("N1", 300, "40");
    ASSERT_TRUE(TCreditoDevolucao::inclui(db(), LadoCredito::Cliente, c, 401));
    const QString sumiu = QStringLiteral("O crédito N1 não existe mais para esta pessoa (excluído ou cancelado em outra estação). "
                                         "Nada foi excluído.");
    const QString semPessoa = QStringLiteral("O código de \"Cliente\" (999) não é de uma pessoa cadastrada. Nada foi gravado.");
    const int eventos = conta("SELECT COUNT(*) FROM LogEventos");

    mensagens().limpa();
    EXPECT_FALSE(TCreditoDevolucao::exclui(db(), {QStringLiteral("N1"), 301, QStringLiteral("Y")}, c.valor, 401));
    EXPECT_EQ(mensagens().ultimo(), sumiu);

    TDadosCredito movido = c;
    movido.cdPessoa = 999;
    mensagens().limpa();
    EXPECT_EQ(TCreditoDevolucao::altera(db(), LadoCredito::Cliente, c, movido, 401), TCreditoDevolucao::Alteracao::Recusada);
    EXPECT_EQ(mensagens().ultimo(), semPessoa);
    mensagens().limpa();
    EXPECT_FALSE(TCreditoDevolucao::inclui(db(), LadoCredito::Cliente, credito("N2", 999, "10"), 401));
    EXPECT_EQ(mensagens().ultimo(), semPessoa);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'Y' AND dsLancamento = 'N1' AND cdPessoa = 300"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Lancto WHERE dsStatus = 'Y' AND cdPessoa = 999"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), eventos);

    // Deleted on another workstation after this one listed it.
    zv::db::executa(db(), QStringLiteral("DELETE FROM Parcela WHERE dsLancamento = 'N1'"));
    zv::db::executa(db(), QStringLiteral("DELETE FROM Lancto WHERE dsLancamento = 'N1'"));
    mensagens().limpa();
    EXPECT_FALSE(TCreditoDevolucao::exclui(db(), c.chave(), c.valor, 401));
    EXPECT_EQ(mensagens().ultimo(), sumiu);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos"), eventos);
}

// A credit with any part spent by a sale is never deleted (the sale's cancellation would find
// nothing to give back): the refusal names the credit, what was spent, the receipt and the sale,
// and nothing changes. Once the sale gave it back, the credit goes.
TEST_F(Creditos, ExclusaoDeCreditoUsadoRecusada)
{
    const struct {
        const char* numero;
        const char* gasto;   // spent by the sale; nullptr: never spent
        bool devolvido;      // the sale's cancellation gave it back
    } casos[] = {{"U1", "30,00", false}, {"U2", "50,00", false}, {"U3", "20,00", true}, {"U4", nullptr, false}};
    int venda = 0;
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.numero);
        const TDadosCredito c = credito(caso.numero, 300, "50");
        ASSERT_TRUE(TCreditoDevolucao::inclui(db(), LadoCredito::Cliente, c, 401));
        int recibo = 0;
        const QString nrVenda = QStringLiteral("V%1").arg(++venda);
        if (caso.gasto) {
            zv::db::comRetentativa(db(), [&] {
                recibo = TDAOVenda::baixaCreditosEscolhidos(db(), 300, {{c.numero, QStringLiteral("400"), r(caso.gasto)}},
                                                            r(caso.gasto), 400, QDate(2026, 3, 20));
            });
            ASSERT_GT(recibo, 0);
            zv::db::executa(db(), QStringLiteral("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, nrReciboCredito) "
                                                 "VALUES (:l, 300, 'F', :r)"),
                            {{"l", nrVenda}, {"r", recibo}});
            if (caso.devolvido) {
                zv::db::comRetentativa(db(), [&] { TDAOVendaEstorno::devolveCredito(db(), 300, recibo); });
                zv::db::executa(db(), QStringLiteral("UPDATE Lancto SET dsCancelado = 'S' WHERE dsLancamento = :l"), {{"l", nrVenda}});
            }
        }
        const bool recusada = caso.gasto && !caso.devolvido;
        const QString recusa =
            recusada ? QStringLiteral("O crédito %1 já foi usado e não pode ser excluído:\rCrédito de 50,00 (documento 400), usado %2, "
                                      "recibo %3, venda %4\rCancele primeiro em Movimentação > Cancelamento a venda, a entrada ou o "
                                      "recebimento que usou o crédito, o que o devolve; depois exclua o crédito.")
                           .arg(c.numero, QString::fromLatin1(caso.gasto))
                           .arg(recibo)
                           .arg(nrVenda)
                     : QString();
        EXPECT_EQ(TCreditoDevolucao::recusaExclusao(db(), c.chave()), recusa);
        mensagens().limpa();
        EXPECT_EQ(TCreditoDevolucao::exclui(db(), c.chave(), c.valor, 401), !recusada);
        EXPECT_EQ(mensagens().ultimo(), recusada ? recusa : QStringLiteral("Exclusão ok!"));
        EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = :l AND dsStatus = 'Y'"),
                                  {{"l", c.numero}}).toInt(),
                  recusada ? 1 : 0);
    }
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Exclusão Credito módulo VORN'"), 2);
}

// What a sale spent of a credit (20,00 of 50,00) goes back when the sale is cancelled, and its
// receipt goes with it; a receipt whose amount cannot go back to its credit stays, with the credit
// as it was and a refusal naming both; a receipt already undone gives nothing back a second time.
TEST_F(Creditos, DevolucaoDoCreditoDoRecibo)
{
    const struct {
        const char* numero;
        const char* antes;   // done to the credit between the sale and its cancellation; nullptr: nothing
        bool reciboDesfeito; // the receipt's own cancellation gave it back: its row gone, its items kept
        int pessoa;          // whose credit it is then
        const char* usado;   // what stays spent after the cancellation
        const char* motivo;  // the refusal's reason; nullptr: given back
    } casos[] = {
        {"G1", nullptr, false, 300, "0,00", nullptr},
        {"G2", "UPDATE Parcela SET cdPessoa = 301 WHERE dsLancamento = 'G2' AND dsStatus = 'Y'", false, 301, "20,00",
         "o crédito G2 (documento 400), de que usou 20,00, não é mais desta pessoa"},
        {"G3", "UPDATE Parcela SET vlAmortizado = 5 WHERE dsLancamento = 'G3' AND dsStatus = 'Y'", false, 300, "5,00",
         "o crédito G3 tem 5,00 usado, menos que os 20,00 que o recibo usou"},
        {"G4", "UPDATE Parcela SET vlAmortizado = 0 WHERE dsLancamento = 'G4' AND dsStatus = 'Y'", true, 300, "0,00", nullptr},
    };
    for (const auto& caso : casos) {
        SCOPED_TRACE(caso.numero);
        const TDadosCredito c = credito(caso.numero, 300, "50");
        ASSERT_TRUE(TCreditoDevolucao::inclui(db(), LadoCredito::Cliente, c, 401));
        int recibo = 0;
        zv::db::comRetentativa(db(), [&] {
            recibo = TDAOVenda::baixaCreditosEscolhidos(db(), 300, {{c.numero, QStringLiteral("400"), r("20")}}, r("20"), 400,
                                                        QDate(2026, 3, 20));
        });
        if (caso.antes)
            zv::db::executa(db(), QString::fromLatin1(caso.antes));
        if (caso.reciboDesfeito)
            zv::db::executa(db(), QStringLiteral("DELETE FROM Recibo WHERE nrRecibo = :r"), {{"r", recibo}});
        QString erro;
        try {
            zv::db::comRetentativa(db(), [&] { TDAOVendaEstorno::devolveCredito(db(), 300, recibo); });
        } catch (const zv::Erro& e) {
            erro = e.mensagem();
        }
        EXPECT_EQ(erro, caso.motivo ? QStringLiteral("O crédito usado pelo recibo %1 não pode ser devolvido: %2. Nada foi gravado; "
                                                     "confira o crédito em Movimentação > Crédito de Cliente ou Crédito de "
                                                     "Fornecedor.")
                                          .arg(recibo)
                                          .arg(QString::fromUtf8(caso.motivo))
                                    : QString());
        EXPECT_EQ(zv::Currency::deVariant(zv::db::escalar(
                      db(), QStringLiteral("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = :l AND cdPessoa = :p"),
                      {{"l", c.numero}, {"p", caso.pessoa}})),
                  r(caso.usado));
        EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM Recibo WHERE nrRecibo = :r"), {{"r", recibo}}).toInt(),
                  caso.motivo ? 1 : 0);
    }
}

// The credit's own cancellation on another workstation has claimed it (the launch marked under the
// document's lock) when the clerk saves a change to it; the cancellation then takes the person's
// credit lock, as it does before reading what was spent. The change waits for the document first,
// holding no credit lock meanwhile: the cancellation commits and the change is refused as stale,
// nothing written. Taking the credit's lock first, the two waited for each other and the engine
// broke one of them.
TEST_F(Creditos, AlteracaoEsperaOCancelamentoQueReclamouOCredito)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite admite um só escritor: a outra estação espera já ao abrir a transação";
    const TDadosCredito c = credito("K1", 300, "50");
    ASSERT_TRUE(TCreditoDevolucao::inclui(db(), LadoCredito::Cliente, c, 401));
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    std::atomic<bool> reclamou = false, esperou = false;
    QString erro;
    std::unique_ptr<QThread> cancelamento(QThread::create([&] {
        try {
            zv::db::comConexaoAvulsa(QStringLiteral("cancelamento"), p, [&](const QSqlDatabase& con) {
                zv::db::Transacao t(con);
                TDAOLancto::marcaCancelado(con, c.chave(), QDateTime(QDate(2026, 3, 20), QTime(10, 0)), QStringLiteral("Digitado errado"));
                reclamou = true;
                // Until the clerk's save waits on a lock.
                zv::db::comConexaoAvulsa(QStringLiteral("olha"), p, [&](const QSqlDatabase& olha) {
                    while (!esperou)
                        esperou = zv::db::escalar(olha, QStringLiteral("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = "
                                                                       "current_database() AND wait_event_type = 'Lock'"))
                                      .toInt()
                                  > 0;
                    return 0;
                });
                TDAOParcela::travaCredito(con, c.cdPessoa);
                t.confirma();
                return 0;
            });
        } catch (const std::exception& e) {
            erro = zv::detalheDe(e);
        }
    }));
    cancelamento->start();
    ASSERT_TRUE(zv::teste::esperaAte([&] { return reclamou || cancelamento->isFinished(); }));
    TDadosCredito mudado = c;
    mudado.observacoes = QStringLiteral("SO A NOTA");
    mensagens().limpa();
    const TCreditoDevolucao::Alteracao feita = TCreditoDevolucao::altera(db(), LadoCredito::Cliente, c, mudado, 401);
    cancelamento->wait();
    EXPECT_TRUE(esperou);
    EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
    EXPECT_EQ(feita, TCreditoDevolucao::Alteracao::Desatualizada) << mensagens().textos().join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Lancto WHERE dsLancamento = 'K1' AND dsCancelado = 'S' AND dsObs = 'Digitado errado'"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM LogEventos WHERE dsEvento = 'Alteração de Crédito módulo VORN'"), 0);
}
