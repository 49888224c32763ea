#include "GravacaoTeste.h"
#include "NomeadosTeste.h"

#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Pastas.h"
#include "sales/gravacao/LigacaoGravacao.h"
#include "sales/pagamento/dialogos/PagamentoDaVenda.h"
#include "sales/relatorios/RelPedidos.h"
#include "sales/saida/FrmSaidas.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>

using namespace zv::vendas;

namespace {

// The clerk's payment: 50,00 in cash and 20,00 in three store-credit instalments.
class PagamentoDaImpressao : public TPagamentoSaida {
public:
    PagamentoDaImpressao(const QSqlDatabase& db, zv::Currency v) : m_db(db), m_valor(v) {}
    zv::Currency valor() const override { return m_valor; }
    Resultado mostra() override
    {
        TPagamentoComposto& p = novoPagamentoDaVenda(m_db);
        p.valor = m_valor;
        p.addPagamentoEmDinheiro(zv::Currency::deInteiro(50), zv::Currency::deInteiro(50));
        p.crediario.valor = zv::Currency::deInteiro(20);
        p.crediario.numeroParcelas = 3;
        const char* valores[] = {"6.66", "6.67", "6.67"};
        for (int i = 0; i < 3; ++i)
            p.crediario.parcelas.append({zv::Currency::deTexto(QString::fromLatin1(valores[i])), {},
                                         zv::db::Relogio::dataExecucao().addMonths(i + 1), QString()});
        p.confirmado = true;
        return Resultado::Confirmado;
    }
    void descarta() override { descartaPagamentoDaVenda(); }

private:
    QSqlDatabase m_db;
    zv::Currency m_valor;
};

} // namespace

// The sale screen with the real save and the real prints: the workstation keeps Texto.txt, the
// store asks for the 40-column slip and does not print the order, the print command keeps a copy
// of what it receives.
class ImpressaoNaTela : public TesteGravacao {
protected:
    void SetUp() override
    {
        TesteGravacao::SetUp();
        m_campo26 = EstadoLogin().perguntaComprovante40;
        m_pedido = EstadoLogin().dsImprimePedido;
        EstadoLogin().perguntaComprovante40 = QStringLiteral("S");
        EstadoLogin().dsImprimePedido = QStringLiteral("N");
        EstadoLogin().dsBloqEstqNegativo = QStringLiteral("S");
        sql(QStringLiteral("UPDATE Configuracao SET nmEmpresa = 'Loja Zivavideze', dsEndereco = 'RUA DA ESTANCIA 250'"));
        defineFabricaPagamento([this](TFrmSaidas&, zv::Currency v) { return std::make_unique<PagamentoDaImpressao>(db(), v); });
        QFile(zv::pastas::arquivo(QStringLiteral("Texto.txt"))).open(QIODevice::WriteOnly);
        comando(0);
        zv::teste::poeCentrosDaLoja(db());
        zv::teste::poePessoas(db(), {7});
    }
    void TearDown() override
    {
        defineFabricaPagamento({});
        EstadoLogin().perguntaComprovante40 = m_campo26;
        EstadoLogin().dsImprimePedido = m_pedido;
        TesteGravacao::TearDown();
    }
    // A print command that keeps a copy of the file it receives and ends with `codigo`.
    void comando(int codigo)
    {
        const QString script = zv::pastas::arquivo(QStringLiteral("imprime.sh"));
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ncp \"$1\" \"%1\"\nexit %2\n")
                    .arg(zv::pastas::arquivo(QStringLiteral("recebido.txt")))
                    .arg(codigo)
                    .toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GravaIniQuillon(QStringLiteral("IMPRESSORA"), QStringLiteral("ComandoTexto"), QLatin1Char('"') + script + QLatin1Char('"'));
    }
    static QByteArray arquivo(const QString& caminho)
    {
        QFile f(caminho);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("(sem arquivo)");
    }
    // An order (kind 1) of customer 40 and salesman 30: 2 × QUEIJO PRATO at 20,00 and 1 × PRESUNTO at 30,00.
    TFrmSaidas* vendaNaTela()
    {
        permite(22);
        item(QStringLiteral("MiSaidas"))->trigger();
        zv::teste::processa();
        auto* t = qobject_cast<TFrmSaidas*>(TelaAberta(QStringLiteral("MiSaidas")));
        if (!t)
            return nullptr;
        zv::teste::clica(zv::teste::acha<QAbstractButton>(t, QStringLiteral("RgTipoItem1")));
        t->EdtCdCliente->setText(QStringLiteral("40"));
        t->EdtCdClienteEnter();
        t->EdtCdClienteExit();
        t->CbxNome->setCurrentIndex(t->CbxCdNome->findText(QStringLiteral("30")));
        t->CbxNomeChange();
        if (t->EdtComissao->text().isEmpty())
            t->EdtComissao->setText(QStringLiteral("2,00"));
        ProdutoSaida queijo{QStringLiteral("1"), QStringLiteral("QUEIJO PRATO"), 20, 18, 10, 10, 7, QStringLiteral("C")};
        ProdutoSaida presunto{QStringLiteral("2"), QStringLiteral("PRESUNTO"), 30, 27, 15, 15, 10, QStringLiteral("C")};
        t->itens.adicionaLinhaProduto(queijo, QStringLiteral("2"), QStringLiteral("20,00"), 0);
        t->itens.adicionaLinhaProduto(presunto, QStringLiteral("1"), QStringLiteral("30,00"), 0);
        t->mostraItens();
        return t;
    }

private:
    QString m_campo26;
    QString m_pedido;
};

// Confirming the sale saves it and hands the slip to the print command, byte for byte as the
// golden file (the clock fixed at 16/03/2026 10:00:00).
TEST_F(ImpressaoNaTela, ConfirmarImprimeOComprovanteDaVendaGravada)
{
    TFrmSaidas* t = vendaNaTela();
    ASSERT_NE(t, nullptr);
    t->BtnConfirmarClick();
    EXPECT_EQ(conta("Lancto"), 1);
    EXPECT_TRUE(mensagens().contem(QStringLiteral("Deseja imprimir esse pedido na impressora de 40 colunas?")));
    const QDir dados = QFileInfo(QString::fromUtf8(__FILE__)).dir();
    EXPECT_EQ(arquivo(zv::pastas::arquivo(QStringLiteral("recebido.txt"))),
              arquivo(dados.filePath(QStringLiteral("dados/comprovante_venda_tela.txt"))));
    EXPECT_TRUE(t->itens.linhas.isEmpty());
}

// With the print command failing the sale stays saved, the screen is reset for the next sale
// and the reason is shown.
TEST_F(ImpressaoNaTela, ImpressoraQueFalhaNaoImpedeAVenda)
{
    comando(5);
    TFrmSaidas* t = vendaNaTela();
    ASSERT_NE(t, nullptr);
    t->BtnConfirmarClick();
    EXPECT_EQ(conta("Lancto"), 1);
    EXPECT_EQ(conta("Parcela"), 4);
    EXPECT_TRUE(mensagens().ultimo().startsWith(
        QStringLiteral("A saída 000123 foi gravada, mas não foi possível imprimir o comprovante.\nMotivo: Não foi possível "
                       "imprimir o comprovante de 40 colunas: A impressão falhou")))
        << mensagens().ultimo().toStdString();
    EXPECT_TRUE(t->itens.linhas.isEmpty());
    EXPECT_EQ(t->EdtLancto->text(), QStringLiteral("000124"));
    t->BtnConfirmarClick();
    EXPECT_EQ(conta("Lancto"), 1);
}
