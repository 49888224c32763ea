#pragma once
#include "platform/core/Currency.h"
#include "NomeadosTeste.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "domain/entrada/NEGEntrada.h"
#include "TesteDominio.h"

#include <QDate>

namespace zv::teste {

// The goods-receipt fixture: supplier 10 (a legal person of SP, Ser "F"), customer 20 (Ser "C"),
// products 1 "ARROZ" and 2 "FEIJAO" (book and physical stock 10 at an average cost of 5,00, item
// type "00"), and the two callers of the save protocol as the screens run it, each in one transaction.
class EntradaTeste : public TesteDominio {
protected:
    void SetUp() override
    {
        TesteDominio::SetUp();
        sql(QStringLiteral("INSERT INTO Unidade (dsUnidade, dsDescricaoUnidade, fracionado, numero) VALUES ('UN', 'UNIDADE', 1, 1)"));
        sql(QStringLiteral("INSERT INTO Pessoa (cdPessoa, nmPessoa, Ser, Existir, dsAtivo) VALUES "
                           "(10, 'DISTRIBUIDORA ALFA', 'F', 'J', 'S'), (20, 'CLIENTE VAREJO', 'C', 'F', 'S'), (5, 'ANA', 'U', 'F', 'S')"));
        produto(1, "ARROZ");
        produto(2, "FEIJAO");
        zv::teste::poeCentrosDaLoja(db());
    }

    void produto(int cd, const char* nome, double estoque = 10, double custo = 5, QVariant tipo = QStringLiteral("00"))
    {
        insere("Produto", {{"cdProduto", cd}, {"nmProduto", QString::fromUtf8(nome)}, {"dsAtivo", "N"}, {"dsUnidade", "UN"},
                           {"dsTIPO_ITEM", tipo}, {"nrQtdReal", estoque}, {"nrQtdContab", estoque}, {"vlCustoMedio", custo},
                           {"vlPreco", 10.0}, {"vlAtacado", 9.0}, {"vlCompra", 5.0}, {"nrMarkup_V", 100.0}, {"nrMarkup_A", 80.0}});
    }

    static zv::Currency moeda(const char* texto) { return zv::Currency::deTexto(QString::fromUtf8(texto)); }

    // The supplier (or the customer of a return) as the receipt screen loads it.
    static TPessoa pessoa(int cd = 10)
    {
        TPessoa p;
        p.setcodigo(cd);
        TEndereco e;
        e.setdsUF(QStringLiteral("SP"));
        p.setendereco(e);
        return p;
    }

    // Item of product `cd` (the product as the registry held it: purchase 5, retail 10, wholesale 9,
    // markups 100 and 80): `qtd` units at the gross unit value `bruto`, net value the same.
    static TItensEntrada item(int cd, double qtd, const char* bruto, const char* nome = "ARROZ")
    {
        TDOMProduto p(cd, QString::fromUtf8(nome));
        p.setValorCompra(5);
        p.setvlPreco(10);
        p.setvlAtacado(9);
        p.setValorMarkupV(100);
        p.setValorMarkupA(80);
        TItensEntrada i;
        i.setproduto(p);
        i.setqtd(qtd);
        i.setund(QStringLiteral("UN"));
        i.setvlUnitarioBruto(moeda(bruto));
        i.setvlUnitario(moeda(bruto));
        i.setvlVarejo(moeda("12,00"));
        i.setvlAtacado(moeda("11,00"));
        i.setmarkupV(100);
        i.setmarkupA(83.33);
        i.setmargemVarejo(50);
        i.setmargemAtacado(45.45);
        i.setcfop(QStringLiteral("1102"));
        i.setcEAN(QStringLiteral("SEM GTIN"));
        i.setcEANTrib(QStringLiteral("SEM GTIN"));
        return i;
    }

    // Purchase invoice `numero` of supplier 10 (kind 0, CFOP 1102, stock and registry changed),
    // issued 10/03/2026 and received 16/03/2026; its totals are the items' total.
    static TEntrada nota(const QString& numero, QList<TItensEntrada> itens, int tipo = 0)
    {
        TEntrada n;
        n.setnrNota(numero);
        n.settpNaturezaOp(tipo);
        n.setPessoa(pessoa());
        n.setnrModelo(QStringLiteral("55"));
        n.setnrSerie(QStringLiteral("1"));
        n.setdtEmissao(QDateTime(QDate(2026, 3, 10), QTime(8, 0)));
        n.setdtRecebimento(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
        n.setCFOP(QStringLiteral("1102"));
        n.settpItem(QStringLiteral("07"));
        n.setalteraQtdEstoque(true);
        n.setalteraCadastro(true);
        n.settpFrete(3);
        const zv::Currency total = TEntrada::getValorTotal(itens);
        n.setvlSubTotal(total);
        n.setvlTotal(total);
        n.setListaItensNotaEntrada(itens);
        return n;
    }

    // The receipt screen's save (no payment part), in one transaction run again when the engine breaks
    // it to end a deadlock. `gravada`: the status letter of the stored receipt being saved again (none:
    // a new receipt). The items go through salvarItensEntrada (a receipt saved again through
    // substituirEntrada, as the screens save it), or one by one when porItem is set.
    void salva(const TEntrada& n, const QString& gravada = {}, bool credito = false)
    {
        TNEGEntrada::verificaValores(n);
        zv::db::comRetentativa(db(), [&] {
            TGravacaoEntrada reuso(db());
            removeEItens(n, gravada, false);
            if (!n.nrPedidoCompra().isEmpty())
                TNEGEntrada::salvarPedidoDeCompra(n);
            TNEGEntrada::salvarLogEntrada(n);
            TNEGEntrada::salvarCaixaSemFinanceiro(n, 5, QStringLiteral("1"));
            if (credito && n.codigoExtornoComissao() > 0)
                TNEGEntrada::salvarCredito(n);
        });
    }

    // The payment confirmation's save (with the entry's payment part), likewise.
    void salvaComFinanceiro(const TEntrada& n, const QString& conta = {}, const QString& gravada = {})
    {
        TNEGEntrada::verificaValores(n);
        zv::db::comRetentativa(db(), [&] {
            TGravacaoEntrada reuso(db());
            removeEItens(n, gravada, true);
            TNEGEntrada::salvarLogEntrada(n);
            TNEGEntrada::salvarFinanceiro(n, 5, QStringLiteral("1"), QDate(2026, 3, 16), conta);
            if (!n.nrPedidoCompra().isEmpty())
                TNEGEntrada::salvarPedidoDeCompra(n);
        });
    }

    bool porItem = false;
    // A receipt saved again removed and saved in two steps (excluirEntrada, then the items), as
    // before substituirEntrada: the reference its rows are compared with.
    bool emDoisPassos = false;

    // Rows of `tabela` of receipt `numero` of supplier 10 (any status).
    int conta(const char* tabela, const QString& numero = QStringLiteral("100"))
    {
        return um(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE dsLancamento = :n AND cdPessoa = 10").arg(QLatin1String(tabela)),
                  {{"n", numero}})
            .toInt();
    }
    double coluna(const char* expr, int cdProduto)
    {
        return um(QStringLiteral("SELECT %1 FROM Produto WHERE cdProduto = :cd").arg(QLatin1String(expr)), {{"cd", cdProduto}}).toDouble();
    }

private:
    void removeEItens(const TEntrada& n, const QString& gravada, bool formaPagamento) const
    {
        if (!gravada.isNull() && !porItem && !emDoisPassos) {
            TNEGEntrada::substituirEntrada(n, gravada);
            return;
        }
        if (!gravada.isNull())
            TNEGEntrada::excluirEntrada(n, gravada);
        itens(n, formaPagamento);
    }

    void itens(const TEntrada& n, bool formaPagamento) const
    {
        if (porItem)
            itensUmAUm(n, formaPagamento);
        else
            TNEGEntrada::salvarItensEntrada(n);
    }

    static void itensUmAUm(const TEntrada& n, bool formaPagamento)
    {
        const auto& lista = n.ListaItensNotaEntrada();
        for (int i = 0; i < lista.size() && lista[i].produto() && lista[i].produto()->cdProduto() != 0; ++i) {
            if (i == 0)
                TNEGEntrada::salvarLancamentoEntrada(n);
            if (lista[i].produto()->descricao() != QLatin1String("ITEM EXCLUIDO")) {
                TNEGEntrada::salvarImpressaoConferencia(n, i);
                TNEGEntrada::salvarIteLcto(n, i);
                TNEGEntrada::alterarCadastro(n, i);
                if (formaPagamento) {
                    TNEGEntrada::inserirEstoque(n, i);
                    TNEGEntrada::salvarFCI(n, i);
                } else {
                    TNEGEntrada::salvarFCI(n, i);
                    TNEGEntrada::inserirEstoque(n, i);
                }
            }
            if (!n.nrPedidoCompra().isEmpty())
                TNEGEntrada::salvarPedidoDeCompra(n, i);
        }
    }
};

} // namespace zv::teste
