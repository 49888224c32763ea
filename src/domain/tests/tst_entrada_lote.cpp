// The whole item list saved at once writes what the per-item calls write, row for row and value for
// value, on both engines: repeated products (average cost on the stock the earlier item raised),
// removed lines, the excluded item type, FCI numbers, purchase-order arrivals, re-marking, every
// document kind and the registry update's variants.
#include "EntradaTeste.h"
#include "NomeadosTeste.h"

#include <functional>
#include <gtest/gtest.h>

using zv::teste::EntradaTeste;

namespace {

class EntradaLote : public EntradaTeste {
protected:
    void SetUp() override
    {
        EntradaTeste::SetUp();
        produto(3, "SABAO", 4, 2, QStringLiteral("07"));
        produto(4, "OLEO", 0, 0, QVariant());
        sql(QStringLiteral("UPDATE Produto SET cdFabricante = '7890000000001' WHERE cdProduto = 2"));
        insere("PedidoCompra", {{"nrLancto", 7}, {"dsFlag", "N"}});
        for (int cd = 1; cd <= 4; ++cd)
            insere("ItePedComp", {{"nrLancto", 7}, {"cdIteLcto", cd}, {"cdProduto", cd}, {"nrQtd", 100}, {"nrQtdChegada", 1}});
        zv::teste::poeCentrosDaLoja(db());
    }

    // Every row the save may touch, as text, sorted (the order rows were written in is no part of it).
    QStringList retrato()
    {
        QStringList tudo;
        for (const char* tabela : {"Produto", "IteLcto", "ImpressaoConferencia", "FCI", "ItePedComp", "Lancto", "PedidoCompra"}) {
            zv::db::Consulta q(db(), QStringLiteral("SELECT * FROM %1").arg(QLatin1String(tabela)));
            q.executa();
            QStringList linhas;
            while (q.proxima()) {
                QStringList v;
                for (int i = 0; i < q.registro().count(); ++i)
                    // A launch's stamp is new at every insert, and its recording moment the server's at
                    // each save: what they hold is no part of the row written.
                    if (q.registro().fieldName(i).compare(QLatin1String("nrVersao"), Qt::CaseInsensitive) != 0
                        && q.registro().fieldName(i).compare(QLatin1String("dtDataHora"), Qt::CaseInsensitive) != 0)
                        v << q.registro().fieldName(i).toLower() + QLatin1Char('=') + q.valor(i).toString();
                linhas << v.join(QLatin1Char('|'));
            }
            linhas.sort();
            tudo << QString::fromLatin1(tabela) << linhas;
        }
        return tudo;
    }

    // What the receipt writes one item at a time (rolled back afterwards) and all at once.
    std::pair<QStringList, QStringList> umAUmETodos(const TEntrada& n)
    {
        QStringList umAUm;
        {
            zv::db::Transacao t(db());
            porItem = true;
            salva(n);
            umAUm = retrato();
        }
        porItem = false;
        salva(n);
        return {umAUm, retrato()};
    }
};

TItensEntrada comFci(TItensEntrada i, const char* fci)
{
    i.setcodigoFCI(QString::fromLatin1(fci));
    return i;
}

} // namespace

TEST_F(EntradaLote, GravaOMesmoQueItemAItem)
{
    const auto excluido = [] {
        TItensEntrada i = item(2, 4, "1,00", "ITEM EXCLUIDO");
        return i;
    };
    const auto cheio = [](TItensEntrada i) {
        i.setvlCustoFinalA(moeda("7,10"));
        i.setvlCustoFinalV(moeda("7,20"));
        i.setvlCustoAquisicao(moeda("6,90"));
        i.setcEANTrib(QStringLiteral("7891111111111"));
        i.setcEAN(QStringLiteral("7892222222222"));
        i.setvlIPI(moeda("1,20"));
        i.setvlFrete(moeda("0,80"));
        return i;
    };
    struct Caso {
        const char* nome;
        std::function<void(TEntrada&)> ajusta;
    };
    const Caso casos[] = {
        {"compra: produto repetido, linha removida, tipo excluído, FCI e pedido",
         [&](TEntrada& n) {
             n.setListaItensNotaEntrada({comFci(item(1, 10, "6,00"), "FCI-A"), cheio(item(2, 3, "7,50", "FEIJAO")), excluido(),
                                         comFci(item(1, 5, "6,50"), "FCI-B"), item(3, 2, "3,00", "SABAO"),
                                         item(4, 1, "9,00", "OLEO"), item(1, 2.5, "5,75")});
             n.setnrPedidoCompra(QStringLiteral("7"));
         }},
        {"pedido com remarcação e custos finais",
         [&](TEntrada& n) {
             n.settpNaturezaOp(1);
             n.setinformarRemarcacaoProduto(true);
             n.setListaItensNotaEntrada({cheio(item(1, 4, "6,00")), cheio(item(2, 1, "8,00", "FEIJAO")), cheio(item(1, 1, "6,10"))});
         }},
        {"devolução de cliente", [&](TEntrada& n) { n.settpNaturezaOp(2); }},
        {"sem documento fiscal, desconto total e nota de pedido",
         [&](TEntrada& n) {
             n.setCFOP(QString());
             n.setnotaDePedido(true);
             TItensEntrada brinde = item(2, 2, "8,00", "FEIJAO");
             brinde.setpercDesconto(100);
             n.setListaItensNotaEntrada({item(1, 3, "6,00"), brinde, item(2, 1, "8,00", "FEIJAO")});
         }},
        {"nota de pedido com documento fiscal, sem tipo excluído", [&](TEntrada& n) {
             n.setnotaDePedido(true);
             n.settpItem(QString());
         }},
        {"transferência com frete, sem alterar cadastro nem estoque",
         [&](TEntrada& n) {
             n.settpNaturezaOp(4);
             n.settpFrete(0);
             n.setalteraCadastro(false);
             n.setalteraQtdEstoque(false);
         }},
        {"outras entradas, alterar cadastro com frete e quantidade zero",
         [&](TEntrada& n) {
             n.settpNaturezaOp(3);
             n.settpFrete(1);
             n.setListaItensNotaEntrada({cheio(item(1, 0, "6,00")), cheio(item(3, 6, "2,50", "SABAO")), cheio(item(4, 2, "9,00", "OLEO"))});
         }},
        // From here on the products start partly active and supplied: only the rest change.
        {"produtos já ativos ou de outro fornecedor",
         [&](TEntrada& n) {
             sql(QStringLiteral("UPDATE Produto SET dsAtivo = 'S', cdPessoa = 10 WHERE cdProduto = 2"));
             sql(QStringLiteral("UPDATE Produto SET cdPessoa = 20 WHERE cdProduto = 4"));
             sql(QStringLiteral("UPDATE Produto SET dsAtivo = 'N', cdPessoa = NULL WHERE cdProduto IN (1, 3)"));
             n.setListaItensNotaEntrada({item(1, 2, "6,00"), item(2, 1, "8,00", "FEIJAO"), item(3, 2, "3,00", "SABAO"),
                                         item(4, 1, "9,00", "OLEO")});
         }},
        {"só o estoque ativa, menos o tipo excluído",
         [&](TEntrada& n) {
             sql(QStringLiteral("UPDATE Produto SET dsAtivo = 'N' WHERE cdProduto IN (1, 3, 4)"));
             n.setalteraCadastro(false);
             n.setListaItensNotaEntrada({item(3, 2, "3,00", "SABAO"), item(1, 2, "6,00"), item(4, 1, "9,00", "OLEO"),
                                         item(2, 1, "8,00", "FEIJAO")});
         }},
    };
    int numero = 100;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TEntrada n = nota(QString::number(++numero), {item(1, 10, "6,00"), item(2, 3, "7,50", "FEIJAO"), item(1, 2, "6,20")});
        c.ajusta(n);
        const auto [umAUm, todos] = umAUmETodos(n);
        EXPECT_EQ(todos, umAUm);
        EXPECT_GT(conta("IteLcto", n.nrNota()), 0);
    }
}

// An item whose product is no longer registered (another workstation removed it) refuses the
// receipt: nothing is written, and the message names the product.
TEST_F(EntradaLote, ProdutoQueSaiuDoCadastroRecusaAEntrada)
{
    const TEntrada n = nota(QStringLiteral("100"), {item(1, 10, "6,00"), item(9, 1, "1,00", "SUMIU")});
    for (bool umAUm : {true, false}) {
        porItem = umAUm;
        EXPECT_EQ(zv::teste::erroDe([&] { salva(n); }),
                  QStringLiteral("O produto 9 não está cadastrado (pode ter sido excluído por outra estação). Nada foi gravado."));
        EXPECT_EQ(conta("Lancto"), 0);
        EXPECT_EQ(conta("IteLcto"), 0);
        EXPECT_DOUBLE_EQ(coluna("nrQtdReal", 1), 10);
    }
}
