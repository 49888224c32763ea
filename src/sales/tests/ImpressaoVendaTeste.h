/*
 * Builds a complete, already saved sale so that print tests can run against known figures. The
 * same sale exists twice, as database rows and as the in-memory saida and pagamento, and the two
 * must agree in amounts and dates. Printing is intercepted at two points: a hook collects the
 * pages of the order report in pedidos, and a shell script stands in for the print command, whose
 * copy recebido reads back. SetUp saves the session values it overrides, and TearDown puts them
 * back before the base class cleans up.
 */
#pragma once
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Pastas.h"
#include "platform/db/Consulta.h"
#include "sales/gravacao/ImpressaoSaida.h"
#include "sales/pagamento/modelo/Pagamento.h"
#include "sales/relatorios/RelPedidos.h"
#include "TesteBanco.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QDir>

// The saved sale of the print tests: launch 000123 (status "F") of customer 7 "JOÃO AÇÃO DA
// SILVA" with address, pre-sale note and CPF, salesman 5 "MARIA", two items (2 × 12,95 sold at
// 11,00 of a 40-character product, 1,5 × 40,00), subtotal 85,90 and total 82,00, paid 50,00 in
// cash (60,00 handed over) and 32,00 in three store-credit instalments after the paid at-sight
// document 000123-1/4. The store asks for the 40-column slip (campo_26 "S") and prints the order
// (dsImprimePedido "S"); the workstation has Texto.txt and a print command that keeps a copy of
// what it receives.
class TesteImpressaoVenda : public zv::teste::TesteBanco {
protected:
    static QString u(const char* t) { return QString::fromUtf8(t); }

    void SetUp() override
    {
        TesteBanco::SetUp();
        // These three values live outside the fixture, so they are saved before being overwritten;
        // without the restore in TearDown the next test would start with this one's settings.
        m_campo26 = EstadoLogin().perguntaComprovante40;
        m_imprimePedido = EstadoLogin().dsImprimePedido;
        m_impressao = zv::vendas::TfrmRelPedidos::impressao();
        EstadoLogin().perguntaComprovante40 = u("S");
        EstadoLogin().dsImprimePedido = u("S");
        // The hook builds the report's pages and keeps them instead of printing; its true result
        // stands for a print that went through. It captures this, so it must not outlive the
        // fixture, which is why TearDown reinstalls the saved one.
        zv::vendas::TfrmRelPedidos::impressao() = [this](zv::vendas::TfrmRelPedidos& r, QWidget*) {
            pedidos.push_back(r.monta());
            return true;
        };
        sql("UPDATE Configuracao SET nmEmpresa = :n, dsEndereco = :e, dsMenPromocional = :p",
            {{"n", u("Loja Zivavideze")}, {"e", u("AVENIDA BARAO DE MARUIM 1500 SALA 12 BLOCO B")}, {"p", u("VOLTE SEMPRE")}});
        insere("Pessoa", {{"cdPessoa", 5}, {"nmPessoa", u("MARIA")}, {"Existir", u("F")}});
        insere("Pessoa", {{"cdPessoa", 7}, {"nmPessoa", u("JOÃO AÇÃO DA SILVA")}, {"Existir", u("F")}});
        insere("Cliente", {{"cdPessoa", 7}, {"dsPrevenda", u("CLIENTE DESDE 2010")}});
        insere("Endereco", {{"cdPessoa", 7}, {"nmLogradouro", u("RUA A")}, {"nrNumero", u("10")}, {"dsBairro", u("CENTRO")},
                            {"dsCidade", u("ARACAJU")}, {"dsUf", u("SE")}, {"dsCep", u("49000000")}, {"dsComplemento", u("CASA")}});
        insere("P_Fisica", {{"cdPessoa", 7}, {"dsCpf", u("12345678909")}, {"dsIdentidade", u("998877")}});
        insere("Telefone", {{"cdTelefone", 1}, {"cdPessoa", 7}, {"nmTelefone", u("7932110000")}});
        produto(10, u("PARAFUSO SEXTAVADO INOX 1/4 COM ARRUELAS"), u("7891000100103"));
        produto(9, u("COLA"), u("7891000000090"));
        // The amounts hang together: 2 × 12,95 + 1,5 × 40,00 = 85,90 gross, less 3,90 of discount
        // gives 82,00, which is also 2 × 11,00 + 60,00 at net prices. Changing an item means
        // changing this row, the instalments and saida as well.
        insere("Lancto", {{"dsLancamento", u("000123")}, {"cdPessoa", 7}, {"dsStatus", u("F")}, {"cdComissao", 5},
                          {"dtEmissao", QDate(2026, 3, 16)}, {"nrParcelas", 4}, {"vlValor", u("85.9000")},
                          {"vlDesconto", u("3.9000")}, {"vlAcrescimo", u("0")}});
        item(1, 10, 2, 11.0, 12.95);
        item(2, 9, 1.5, 40.0, 40.0);
        // Instalment 1 is the cash part, due and paid on the issue date. The other three fall 30
        // days apart and add up to 32,00: a third is 10,666…, so the first takes 10,66 and the
        // others 10,67.
        parcela(1, u("50.0000"), QDate(2026, 3, 16), true);
        parcela(2, u("10.6600"), QDate(2026, 4, 15));
        parcela(3, u("10.6700"), QDate(2026, 5, 15));
        parcela(4, u("10.6700"), QDate(2026, 6, 14));

        pagamento.valor = zv::Currency::deInteiro(82);
        pagamento.dinheiro.valor = zv::Currency::deInteiro(50);
        pagamento.dinheiro.recebido = zv::Currency::deInteiro(60);
        pagamento.crediario.valor = zv::Currency::deInteiro(32);
        pagamento.crediario.numeroParcelas = 3;
        pagamento.crediario.descricaoTipoCobranca = u("CARNÊ");
        // Mirrors instalments 2 to 4 of the Parcela rows. The paid one is not store credit, hence
        // three entries here against an nrParcelas of 4 in the sale.
        for (const auto& [valor, data] : {std::pair{"10.66", QDate(2026, 4, 15)}, std::pair{"10.67", QDate(2026, 5, 15)},
                                          std::pair{"10.67", QDate(2026, 6, 14)}}) {
            zv::vendas::TParcelaPgto p;
            p.valor = zv::Currency::deTexto(QString::fromLatin1(valor));
            p.dataVencimento = data;
            pagamento.crediario.parcelas.append(p);
        }

        saida.db = db();
        saida.tipo = 1;
        saida.dsLancamento = u("000123");
        saida.dsStatus = u("F");
        saida.dtEmissao = QDate(2026, 3, 16);
        saida.cdCliente = 7;
        saida.nmCliente = u("JOÃO AÇÃO DA SILVA");
        saida.cdVendedor = 5;
        saida.nmVendedor = u("MARIA");
        saida.subTotal = zv::Currency::deTexto(u("85,90"));
        saida.total = zv::Currency::deInteiro(82);
        saida.descontoPercentual = 4.54;
        saida.temDialogoPagamento = true;
        saida.observacaoPagamento = u("ENTREGAR NA SEXTA");
        // A plain pointer to the fixture's member: a test that edits pagamento later changes what
        // saida sees, and a copy of saida still points into this fixture.
        saida.pagamento = &pagamento;
        saida.nrParcelas = 4;

        QFile texto(zv::pastas::arquivo(u("Texto.txt")));
        ASSERT_TRUE(texto.open(QIODevice::WriteOnly));
        comandoImpressao(0);
    }
    void TearDown() override
    {
        EstadoLogin().perguntaComprovante40 = m_campo26;
        EstadoLogin().dsImprimePedido = m_imprimePedido;
        zv::vendas::TfrmRelPedidos::impressao() = m_impressao;
        // Lets go of the connection handle before the base class tears the database down, because
        // Qt warns that a connection is still in use if it is removed while a QSqlDatabase copy is
        // held.
        saida.db = QSqlDatabase();
        TesteBanco::TearDown();
    }

    void sql(const char* comando, zv::db::Parametros valores = {}) { zv::db::executa(db(), u(comando), valores); }
    void insere(const char* tabela, std::initializer_list<std::pair<const char*, QVariant>> valores)
    {
        QList<std::pair<QString, QVariant>> v;
        for (const auto& [c, valor] : valores)
            v.append({QString::fromLatin1(c), valor});
        zv::teste::insere(db(), QString::fromLatin1(tabela), v);
    }
    void produto(int cd, const QString& nome, const QString& barras)
    {
        insere("Produto", {{"cdProduto", cd}, {"nmProduto", nome}, {"cdFabricante", barras}, {"dsReferencia", u("REF-%1").arg(cd)},
                           {"dsUnidade", u("UN")}, {"dsAtivo", u("S")}});
    }
    void item(int posicao, int produto, double qtd, double liquido, double bruto)
    {
        insere("IteLcto", {{"dsLancamento", u("000123")}, {"cdPessoa", 7}, {"dsStatus", u("F")}, {"cdIteLcto", QString::number(posicao)},
                           {"cdProduto", produto}, {"nrQtd", qtd}, {"vlUnitario", liquido}, {"vlUnitario_Bruto", bruto}});
    }
    void parcela(int n, const QString& valor, const QDate& vencimento, bool paga = false)
    {
        // An unpaid instalment binds a null of type date; a paid one takes its due date as payment
        // date. The "/4" is constant, so n has to stay within 1 to 4: n = 2 gives 000123-2/4.
        insere("Parcela", {{"dsLancamento", u("000123")}, {"cdPessoa", 7}, {"dsStatus", u("F")},
                           {"dsDocumento", u("000123-%1/4").arg(n)}, {"nrParcelas", n}, {"vlValor", valor},
                           {"dtVencimento", vencimento}, {"dtPagamento", paga ? QVariant(vencimento) : QVariant(QMetaType(QMetaType::QDate))}});
    }

    // A print command that keeps a copy of the file it receives and ends with `codigo`.
    void comandoImpressao(int codigo)
    {
        // Calling this again replaces the script, so a test can switch to a failing printer with a
        // non-zero codigo. The copy is made before the exit, so recebido can return the text in
        // that case too.
        const QString script = zv::pastas::arquivo(u("imprime.sh"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(u("#!/bin/sh\ncp \"$1\" \"%1\"\nexit %2\n").arg(zv::pastas::arquivo(u("recebido.txt"))).arg(codigo).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GravaIniQuillon(u("IMPRESSORA"), u("ComandoTexto"), u("\"") + script + u("\""));
    }
    // What the print command received; empty when it never ran.
    static QByteArray recebido()
    {
        QFile f(zv::pastas::arquivo(u("recebido.txt")));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // A file of the tests' data folder, as bytes.
    static QByteArray dado(const char* nome)
    {
        const QDir pasta = QFileInfo(QString::fromUtf8(__FILE__)).dir();
        QFile f(pasta.filePath(u("dados/") + QString::fromLatin1(nome)));
        // The marker text makes a comparison with an unreadable file fail visibly, where empty
        // bytes could match an empty result.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(arquivo não encontrado)");
    }
    // The message texts, joined, for failure output.
    QStringList perguntas() { return mensagens().textos(); }

    zv::vendas::TPagamentoComposto pagamento;
    zv::vendas::TSaidaGravada saida;
    std::vector<std::shared_ptr<zv::rel::ModeloPaginas>> pedidos;

private:
    QString m_campo26;
    QString m_imprimePedido;
    zv::vendas::TfrmRelPedidos::Impressao m_impressao;
};
