#include "aftersale/entregas/DAOEntrega.h"
#include "aftersale/entregas/RelItensEntregues.h"
#include "platform/report/Relatorio.h"

#include "platform/db/Conexao.h"

#include "LojaTeste.h"
#include "SobreposicaoTextos.h"

#include <latch>
#include <thread>

using namespace zv::posvenda;

namespace {

QStringList produtosDaNota(const QList<TLinhaRomaneio>& linhas)
{
    QStringList r;
    for (const auto& l : linhas)
        r << QStringLiteral("%1:%2:%3").arg(l.cdProduto).arg(l.nrQtd).arg(l.removido);
    return r;
}

TLinhaEntrega linha(int produto, double qtd, bool nova = true, bool removido = false)
{
    return {QDateTime(QDate(2026, 3, 16), QTime()), 400, produto, QStringLiteral("PRODUTO %1").arg(produto), qtd, removido, nova};
}

} // namespace

// Invoice 000050 of customer 300 sold 5 of product 1; customer 301 has a launch of the same number
// (7 of product 4) with a delivery row of its own; a second sale 000077 of customer 301.
class Entregas : public LojaTeste {
protected:
    const TChaveDocumento venda{QStringLiteral("000050"), 300, QStringLiteral("E")};
    const TChaveDocumento homonimo{QStringLiteral("000050"), 301, QStringLiteral("E")};
    const TChaveDocumento outra{QStringLiteral("000077"), 301, QStringLiteral("E")};

    void SetUp() override
    {
        LojaTeste::SetUp();
        semeiaCadastros();
        lancamento(venda.dsLancamento, venda.cdPessoa, venda.dsStatus, QDate(2026, 3, 10), {{1, 5, 2}},
                   {{QStringLiteral("dsModelo"), QStringLiteral("55")}, {QStringLiteral("cdComissao"), 400}});
        lancamento(homonimo.dsLancamento, homonimo.cdPessoa, homonimo.dsStatus, QDate(2026, 3, 11), {{4, 7, 7}},
                   {{QStringLiteral("dsModelo"), QStringLiteral("55")}, {QStringLiteral("cdImpresso"), QStringLiteral("N")}});
        lancamento(outra.dsLancamento, outra.cdPessoa, outra.dsStatus, QDate(2026, 3, 12), {{4, 2, 7}},
                   {{QStringLiteral("dsModelo"), QStringLiteral("55")}});
        TDAOEntrega::salva(db(), homonimo, {}, {linha(4, 1)}, QDate(2026, 3, 12), 400, {});
    }
    QVariant flag(const TChaveDocumento& c)
    {
        return zv::db::escalar(db(), QStringLiteral("SELECT cdImpresso FROM Lancto WHERE dsLancamento = :l AND cdPessoa = :p "
                                                    "AND dsStatus = :s"),
                               {{"l", c.dsLancamento}, {"p", c.cdPessoa}, {"s", c.dsStatus}});
    }
};

// Two workstations save deliveries at the same moment, each on its connection: the note of each
// save prints exactly the rows that save recorded, never the other's, and never the rows of another
// customer's launch of the same number.
TEST_F(Entregas, NotaDaGravacaoTemSoAsLinhasDelaComOutraEstacaoGravandoAoMesmoTempo)
{
    const auto parametros = zv::db::ParametrosConexao::deTexto(stringConexao());
    std::latch gravaram(2);
    struct Resultado {
        int novas = -1;
        QStringList nota;
        QString erro;
    } a, b;
    auto estacao = [&](const TChaveDocumento& chave, QList<TLinhaEntrega> grade, Resultado& r) {
        try {
            zv::db::comConexaoAvulsa(QStringLiteral("entrega"), parametros, [&](const QSqlDatabase& con) {
                r.novas = TDAOEntrega::salva(con, chave, {}, grade, QDate(2026, 3, 16), 400, QStringLiteral("Entrega de mercadoria."));
                gravaram.arrive_and_wait(); // both saves are done before either note is read
                r.nota = produtosDaNota(TDAOEntrega::romaneio(con, chave, true));
                return 0;
            });
        } catch (const std::exception& e) {
            r.erro = QString::fromUtf8(e.what());
            gravaram.count_down();
        }
    };
    std::thread t1([&] { estacao(venda, {linha(1, 2)}, a); });
    std::thread t2([&] { estacao(outra, {linha(4, 1), linha(4, 1)}, b); });
    t1.join();
    t2.join();
    ASSERT_EQ(a.erro, QString());
    ASSERT_EQ(b.erro, QString());
    EXPECT_EQ(a.novas, 1);
    EXPECT_EQ(a.nota, QStringList{QStringLiteral("1:2: ")});
    EXPECT_EQ(b.nota, (QStringList{QStringLiteral("4:1: "), QStringLiteral("4:1: ")}));
    // The whole launch's note: its own row only, not the namesake's of customer 301.
    EXPECT_EQ(produtosDaNota(TDAOEntrega::romaneio(db(), venda, false)), QStringList{QStringLiteral("1:2: ")});
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '33'")).toInt(), 2);
}

// 2 of 5 leaves the sale open; the remaining 3 later (the stored row kept, a removed row still
// settled) flag it delivered; the namesake launch of another customer keeps its own flag; the
// header is made once with the date of the first save.
TEST_F(Entregas, EntregaParcialDepoisOTodoMarcaSoAVenda)
{
    EXPECT_EQ(TDAOEntrega::salva(db(), venda, {}, {linha(1, 2)}, QDate(2026, 3, 14), 400, {}), 1);
    EXPECT_EQ(flag(venda).toString(), QStringLiteral("N"));
    const auto itens = TDAOEntrega::itens(db(), venda);
    ASSERT_EQ(itens.size(), 1);
    EXPECT_DOUBLE_EQ(itens[0].falta(), 3);

    QList<TLinhaEntrega> lidas = TDAOEntrega::linhas(db(), venda);
    QList<TLinhaEntrega> grade = lidas;
    grade << linha(1, 2) << linha(1, 1, true, true);
    EXPECT_EQ(TDAOEntrega::salva(db(), venda, lidas, grade, QDate(2026, 3, 16), 400, {}), 2);
    EXPECT_EQ(flag(venda).toString(), QStringLiteral("S"));
    EXPECT_EQ(flag(homonimo).toString(), QStringLiteral("N"));
    EXPECT_EQ(produtosDaNota(TDAOEntrega::romaneio(db(), venda, true)),
              (QStringList{QStringLiteral("1:2: "), QStringLiteral("1:1:RM")}));
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM ENTREGA WHERE DsLancamento = '000050'")).toInt(), 2);
    EXPECT_EQ(zv::db::momentoDe(zv::db::escalar(db(), QStringLiteral("SELECT Data FROM ENTREGA WHERE DsLancamento = '000050' "
                                                                    "AND CdPessoa = 300")))
                  .date(),
              QDate(2026, 3, 14));

    // Reversing a stored row (its quantity made negative) drops it and reopens the sale; the save
    // recorded no new row, so its note is empty.
    grade = lidas = TDAOEntrega::linhas(db(), venda);
    grade[0].nrQtd = -grade[0].nrQtd;
    EXPECT_EQ(TDAOEntrega::salva(db(), venda, lidas, grade, QDate(2026, 3, 16), 400, {}), 0);
    EXPECT_EQ(flag(venda).toString(), QStringLiteral("N"));
    EXPECT_TRUE(TDAOEntrega::romaneio(db(), venda, true).isEmpty());
}

// A description past its column is refused before anything is written.
TEST_F(Entregas, DescricaoLongaRecusadaSemGravar)
{
    auto l = linha(1, 1);
    l.descricao = QString(51, QLatin1Char('X'));
    EXPECT_THROW(TDAOEntrega::salva(db(), venda, {}, {l}, QDate(2026, 3, 16), 400, {}), zv::Erro);
    EXPECT_TRUE(TDAOEntrega::linhas(db(), venda).isEmpty());
}

// Two clerks open the same sale (2 of 5 already delivered) and each delivers more, saving at the
// same moment on their own connections: one save stands, the other is refused with nothing
// written, and the first clerk's rows are never erased by the second's grid.
TEST_F(Entregas, DoisBalconistasNaMesmaVendaNuncaApagamAsLinhasUmDoOutro)
{
    EXPECT_EQ(TDAOEntrega::salva(db(), venda, {}, {linha(1, 2)}, QDate(2026, 3, 14), 400, {}), 1);
    const auto parametros = zv::db::ParametrosConexao::deTexto(stringConexao());
    std::latch abriram(2);
    struct Resultado {
        int novas = -1;
        QString erro;
    } a, b;
    auto balconista = [&](const QString& nome, double qtd, Resultado& r) {
        try {
            zv::db::comConexaoAvulsa(nome, parametros, [&](const QSqlDatabase& con) {
                const QList<TLinhaEntrega> lidas = TDAOEntrega::linhas(con, venda);
                abriram.arrive_and_wait(); // both grids read the sale before either saves
                QList<TLinhaEntrega> grade = lidas;
                grade << linha(1, qtd);
                r.novas = TDAOEntrega::salva(con, venda, lidas, grade, QDate(2026, 3, 16), 400, QStringLiteral("Entrega de mercadoria."));
                return 0;
            });
        } catch (const ErroEntregaAlterada& e) {
            r.erro = e.mensagem();
        } catch (const std::exception& e) {
            r.erro = QString::fromUtf8(e.what());
        }
    };
    std::thread t1([&] { balconista(QStringLiteral("balcaoA"), 1, a); });
    std::thread t2([&] { balconista(QStringLiteral("balcaoB"), 3, b); });
    t1.join();
    t2.join();
    const QString recusa = ErroEntregaAlterada().mensagem();
    ASSERT_TRUE((a.erro.isEmpty() && b.erro == recusa) || (b.erro.isEmpty() && a.erro == recusa)) << a.erro.toStdString() << " / "
                                                                                                  << b.erro.toStdString();
    const double ganhou = a.erro.isEmpty() ? 1 : 3;
    QStringList esperadas{QStringLiteral("1:2: "), QStringLiteral("1:%1: ").arg(ganhou)};
    esperadas.sort();
    QStringList gravadas = produtosDaNota(TDAOEntrega::romaneio(db(), venda, false));
    gravadas.sort();
    EXPECT_EQ(gravadas, esperadas);
    EXPECT_EQ(flag(venda).toString(), ganhou == 3 ? QStringLiteral("S") : QStringLiteral("N"));
    EXPECT_EQ(zv::db::escalar(db(), QStringLiteral("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '33'")).toInt(), 1);
}

// The delivered-items report prints the longest values whole: a 40-character customer, seller,
// product and delivery place, a 40-character street with a 15-character number, a 30-character
// district and quantities in the tens of millions at three decimals.
TEST_F(Entregas, RelatorioDeItensComOsValoresMaisLongosInteiros)
{
    const int casasAntes = EstadoLogin().CasasQtd;
    EstadoLogin().CasasQtd = 3;
    zv::db::executa(db(), QStringLiteral("UPDATE Endereco SET nmLogradouro = 'RUA PROFESSOR DOUTOR JOAQUIM DE OLIVEIRA', "
                                         "nrNumero = '123456789012345', dsComplemento = 'BLOCO B APTO 1201 FU', "
                                         "dsBairro = 'JARDIM DAS ACACIAS DO SUL NOVO', "
                                         "dsCidade = 'SANTA MARIA DA BOA VISTA DO NORTE SULINO', dsCep = '44001970' "
                                         "WHERE cdPessoa = 300"));
    TItemEntregue i;
    i.vendedor = QStringLiteral("JOSE ROBERTO DE ALBUQUERQUE CAVALCANTI F");
    i.emissao = QDate(2026, 12, 28);
    i.hora = QStringLiteral("23:59");
    i.chave = {QStringLiteral("1234567890"), 300, QStringLiteral("E")};
    i.nmPessoa = QStringLiteral("MARIA APARECIDA DOS SANTOS OLIVEIRA SILV");
    i.cdProduto = 9999999;
    i.nmProduto = QStringLiteral("PARAFUSO SEXTAVADO ZINCADO M12 X 150MM R");
    i.idEntrega = 1;
    i.local = QStringLiteral("RETIRADA NO DEPOSITO CENTRAL DA AV BRASI");
    i.vendido = 12345678.375;
    i.entregue = 1234567.125;
    TfrmRelEntregaPedido rel(db(), {i, i});
    const auto modelo = rel.QRMdRel.monta();
    EstadoLogin().CasasQtd = casasAntes;
    for (const QString& corte : zv::teste::textosCortados(*modelo))
        ADD_FAILURE() << "cortado: " << corte.toStdString();
    for (const QString& s : zv::teste::textosSobrepostos(*modelo))
        ADD_FAILURE() << "sobreposto: " << s.toStdString();
}
