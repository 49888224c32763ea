#pragma once
#include "TesteVendas.h"
#include "NomeadosTeste.h"

#include "platform/db/Relogio.h"
#include "sales/gravacao/GravacaoSaida.h"
#include "sales/pagamento/modelo/Pagamento.h"

#include <memory>

// The save tests: customer 40 (state "SE"), salesman 30, products 1 and 2 (goods, stock 100),
// the counter at 122 so the next sale is 000123, and helpers that build a sale and read rows back.
class TesteGravacao : public TesteVendas {
protected:
    void SetUp() override
    {
        TesteVendas::SetUp();
        vendedor(30, "VENDEDOR UM", 2);
        pessoa(40, "MARIA CLIENTE");
        insere("Endereco", {{"cdPessoa", 40}, {"dsUf", QStringLiteral("SE")}});
        for (const auto& [codigo, flag] : {std::pair{"FF", "C"}, std::pair{"SV", "S"}})
            sql(QStringLiteral("INSERT INTO Aliquotas (dsCodTributacao, dsFlag) VALUES (:c, :f) "
                               "ON CONFLICT (dsCodTributacao) DO UPDATE SET dsFlag = excluded.dsFlag"),
                {{"c", QString::fromLatin1(codigo)}, {"f", QString::fromLatin1(flag)}});
        produto(1, "QUEIJO PRATO", 20, 100);
        produto(2, "PRESUNTO", 30, 100);
        sql(QStringLiteral("INSERT INTO Sequencial (cdCodigo, nrPedidos) VALUES (1, 122) "
                           "ON CONFLICT (cdCodigo) DO UPDATE SET nrPedidos = 122"));
        EstadoLogin().TurnoAtual = QStringLiteral("1");
        EstadoLogin().ocultaDescontoDanfe = QStringLiteral("0");
        EstadoLogin().usoCreditoVenda = QStringLiteral("S");
        pagamento = std::make_unique<zv::vendas::TPagamentoComposto>(db());
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {7});
        if (!zv::db::escalar(db(), QStringLiteral("SELECT 1 FROM TP_COBRANCA WHERE cdCobranca = 3")).isValid())
            zv::db::executa(db(), QStringLiteral("INSERT INTO TP_COBRANCA (cdCobranca, dsDescricao) VALUES (3, 'CARNÊ')"));
    }

    // A sale (kind 1) of 2 × product 1 at 20 and 1 × product 2 at 30: S = T = 70.
    zv::vendas::TDadosSaida venda()
    {
        zv::vendas::TDadosSaida d;
        d.tipo = 1;
        d.cdCliente = QStringLiteral("40");
        d.cdVendedor = 30;
        d.subTotal = d.total = r(70);
        d.linhas = {linha(1, "2", "20,00"), linha(2, "1", "30,00")};
        d.pagamento = pagamento.get();
        d.cdUsuario = 7;
        d.turno = QStringLiteral("1");
        d.usoCreditoVenda = QStringLiteral("S");
        d.ocultaDescontoDanfe = QStringLiteral("0");
        d.dataTrabalho = zv::db::Relogio::dataExecucao();
        return d;
    }
    // A grid line of the screen, read as the screen's save reads it.
    static zv::vendas::TLinhaDaSaida linha(int produto, const char* qtd, const char* preco, const char* lote = "")
    {
        return zv::vendas::leLinhaDaSaida(celulas(produto, qtd, preco, lote), 1);
    }
    static zv::vendas::LinhaSaida celulas(int produto, const char* qtd, const char* preco, const char* lote = "")
    {
        zv::vendas::LinhaSaida l;
        l[zv::vendas::ColCodigo] = QString::number(produto);
        l[zv::vendas::ColQtd] = QString::fromLatin1(qtd);
        l[zv::vendas::ColPVenda] = QString::fromLatin1(preco);
        l[zv::vendas::ColPrecoBruto] = QString::fromLatin1(preco);
        l[zv::vendas::ColTotal] = zv::vendas::textoSaida(zv::vendas::numeroSaida(l[zv::vendas::ColQtd])
                                                             * zv::vendas::numeroSaida(l[zv::vendas::ColPVenda]), 2);
        l[zv::vendas::ColLote] = QString::fromLatin1(lote);
        l[zv::vendas::ColCompra] = QStringLiteral("10");
        l[zv::vendas::ColAquisicao] = QStringLiteral("10");
        return l;
    }
    static zv::Currency r(double v) { return zv::Currency::paraQuatroCasas(v); }
    static zv::vendas::TParcelaPgto parcela(double valor, const QDate& vencimento, double desconto = 0)
    {
        return {r(valor), r(desconto), vencimento, QString()};
    }
    // Store credit of `valor` in `n` equal monthly instalments.
    void crediario(double valor, int n)
    {
        pagamento->crediario.valor = r(valor);
        pagamento->crediario.numeroParcelas = qint8(n);
        pagamento->crediario.codigoTipoCobranca = 3;
        for (int i = 1; i <= n; ++i)
            pagamento->crediario.parcelas.append(parcela(valor / n, hoje().addDays(30 * i)));
    }
    // A card of `valor` in `n` instalments, of card person `codigo`.
    void cartao(double valor, int n, int codigo = 90)
    {
        zv::vendas::TCartao c;
        c.codigo = codigo;
        c.valor = r(valor);
        c.numeroParcelas = n;
        c.tipoTransacao = QStringLiteral("11");
        for (int i = 1; i <= n; ++i)
            c.parcelas.append(parcela(valor / n, hoje().addDays(30 * i), 1));
        pagamento->cartao.cartoes.append(c);
        pagamento->cartao.valor += r(valor);
    }
    static QDate hoje() { return zv::db::Relogio::dataExecucao(); }

    // "column|column|…" of every row of a query, in its order.
    QStringList linhas(const QString& consulta, zv::db::Parametros valores = {})
    {
        zv::db::Consulta q(db(), consulta);
        q.executa(valores);
        QStringList r;
        while (q.proxima()) {
            QStringList c;
            for (int i = 0; i < q.registro().count(); ++i) {
                const QVariant v = q.valor(i);
                c << (v.isNull() ? QStringLiteral("NULL") : v.toString());
            }
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }
    zv::Currency dinheiro(const QString& consulta, zv::db::Parametros valores = {})
    {
        return zv::Currency::deVariant(um(consulta, valores));
    }
    int conta(const char* tabela)
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(tabela))).toInt();
    }

    std::unique_ptr<zv::vendas::TPagamentoComposto> pagamento;
};
