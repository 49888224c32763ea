#include "aftersale/cancelamento/Cancelamento.h"
#include "aftersale/cancelamento/CancelamentoDocumentos.h"
#include "aftersale/cancelamento/CancelamentoLancamento.h"
#include "aftersale/cancelamento/CancelamentoOutros.h"
#include "aftersale/cancelamento/ConsultaCancelamento.h"
#include "aftersale/cancelamento/DAOPosVendaCancelamento.h"
#include "aftersale/cancelamento/FrmCancelamento.h"
#include "aftersale/cancelamento/RemessaLotes.h"
#include "aftersale/entregas/DAOEntrega.h"
#include "aftersale/vasilhames/ControleVasilhames.h"

#include "domain/produtos/DAOLote.h"
#include "fiscal/nfe/PastasXmlNfe.h"
#include "frame/session/Configuracao.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Consulta.h"
#include "platform/db/Esquema.h"
#include "platform/nfe/NfeUtil.h"
#include "platform/nfe/NfseCancelamento.h"

#include "LojaTeste.h"
#include "Tela.h"
#include "TextoTeste.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

using namespace zv::posvenda;
using zv::teste::u;

namespace {
// The pool rows of a batch are kept one per product and batch from the schema's first application.
const bool PassosLoteRegistrados = (zv::dominio::registraPassosLote(), true);

const QDate Dia(2026, 3, 10);
constexpr int Cliente = 7;
constexpr int OutroCliente = 8;
constexpr int Administradora = 50;
constexpr int Fornecedor = 20;
constexpr int Usuario = 1;
} // namespace

class CancelamentoTeste : public LojaTeste {
protected:
    void SetUp() override
    {
        LojaTeste::SetUp();
        (void)PassosLoteRegistrados;
        antes = EstadoLogin();
        EstadoLogin().cdUsuario = QStringLiteral("1");
        pessoa(Cliente, "CLIENTE SETE", "C");
        pessoa(OutroCliente, "CLIENTE OITO", "C");
        pessoa(Administradora, "CARTOES DELTA", "T");
        pessoa(Fornecedor, "FORNECEDOR VINTE", "F");
        pessoa(Usuario, "OPERADOR UM", "U");
        insere(u("Cartao"), {{"cdPessoa", Administradora}});
        insere(u("Produto"), {{"cdProduto", 100}, {"nmProduto", u("PARAFUSO")}, {"nrQtdReal", 10.0}, {"nrQtdContab", 10.0}});
        insere(u("Produto"), {{"cdProduto", 101}, {"nmProduto", u("MATERIAL DE USO")}, {"nrQtdReal", 10.0}, {"nrQtdContab", 10.0},
                              {"dsTIPO_ITEM", u("07")}});
    }
    void TearDown() override
    {
        zv::nfe::defineFabricaNfeUtil({});
        EstadoLogin() = antes;
        LojaTeste::TearDown();
    }

    void pessoa(int cd, const char* nome, const char* ser)
    {
        insere(u("Pessoa"), {{"cdPessoa", cd}, {"nmPessoa", u(nome)}, {"Ser", u(ser)}});
    }
    void caixa(const QString& lancamento, int pessoa, const QString& status, double valor, const QVariant& recibo = {},
               const QString& extenso = u("Dinheiro"), const QString& categoria = u("Venda"), const QString& debCred = u("C"))
    {
        insere(u("Caixa"), {{"dsLancamento", lancamento}, {"cdPessoa", pessoa}, {"dsStatus", status}, {"dtData", Dia},
                            {"vlValor", valor}, {"nrRecibo", recibo}, {"dsExtenso", extenso}, {"dsCaixa", categoria},
                            {"dsDeb_Cred", debCred}});
    }
    void parcela(const QString& lancamento, int pessoa, const QString& status, const QString& documento, double valor,
                 double amortizado, Valores outros = {})
    {
        zv::db::Consulta q(db());
        QStringList colunas{u("dsLancamento"), u("cdPessoa"), u("dsStatus"), u("dsDocumento"), u("vlValor"), u("vlAmortizado"),
                            u("dtVencimento")};
        for (const auto& [c, v] : outros)
            colunas << c;
        QStringList marcas;
        for (const QString& c : colunas)
            marcas << u(":") + c;
        q.prepara(u("INSERT INTO Parcela (%1) VALUES (%2)").arg(colunas.join(u(", ")), marcas.join(u(", "))));
        q.param(u("dsLancamento"), lancamento).param(u("cdPessoa"), pessoa).param(u("dsStatus"), status);
        q.param(u("dsDocumento"), documento).param(u("vlValor"), valor).param(u("vlAmortizado"), amortizado);
        q.param(u("dtVencimento"), Dia);
        for (const auto& [c, v] : outros)
            q.param(c, v);
        q.executa();
    }
    void movimento(int numero, const QString& cheque, const QString& recibo, const QString& historico)
    {
        insere(u("MovConta"), {{"cdlancto", numero}, {"nrConta", u("12345")}, {"dsCheque", cheque}, {"nrRecibo", recibo},
                               {"dtdata", Dia}, {"dsTipo", u("C")}, {"vlValor", 10.0}, {"dsHistorico", historico}});
    }
    QVariant valor(const QString& sql, Valores params = {})
    {
        zv::db::Consulta q(db());
        q.prepara(sql);
        for (const auto& [n, v] : params)
            q.param(n, v);
        q.executa();
        return q.proxima() ? q.valor(0) : QVariant();
    }
    bool existe(const QString& sql, Valores params = {}) { return !valor(sql, params).isNull(); }
    int numero(const QString& sql, Valores params = {}) { return valor(sql, params).toInt(); }
    double real(const QString& sql, Valores params = {}) { return valor(sql, params).toDouble(); }

    PedidoCancelamento pedido(Grupo grupo, int item, const QString& lancamento, int pessoa, double valorTela = 0)
    {
        PedidoCancelamento p;
        p.grupo = grupo;
        p.item = item;
        p.lancamento = lancamento;
        p.cdPessoa = QString::number(pessoa);
        p.justificativa = u("Cliente desistiu da compra");
        p.valor = zv::Currency::deDouble(valorTela);
        return p;
    }

    TEstadoLogin antes;
};

// Card order 5 of customer 7, paid partly with 30,00 of credit, its item of batch L1 from pre-sale
// 77; sale 15 of customer 8 on the same day with the same kinds of rows.
// Two persons of one name, stored the higher code first, come in code order in the screen's person
// lists and in the delivery and loan customer lists, on both engines.
TEST_F(CancelamentoTeste, MesmoNomePeloCodigo)
{
    pessoa(902, "ZULMIRA", "U");
    pessoa(901, "ZULMIRA", "U");
    pessoa(912, "ZELIA", "C");
    pessoa(911, "ZELIA", "C");
    insere(u("Funcionario"), {{"cdPessoa", 902}, {"nmFuncionario", u("ZULMIRA")}});
    insere(u("Funcionario"), {{"cdPessoa", 901}, {"nmFuncionario", u("ZULMIRA")}});
    const auto codigosDe = [](const QList<std::pair<int, QString>>& lista, const QString& nome) {
        QList<int> r;
        for (const auto& [cd, nm] : lista)
            if (nm.trimmed() == nome)
                r << cd;
        return r;
    };
    const struct { ListaPessoas lista; const char* nome; QList<int> codigos; } casos[] = {
        {ListaPessoas::Geral, "ZULMIRA", {901, 902}},       {ListaPessoas::Geral, "ZELIA", {911, 912}},
        {ListaPessoas::Devedores, "ZULMIRA", {901, 902}},   {ListaPessoas::Credores, "ZULMIRA", {901, 902}},
        {ListaPessoas::Operadores, "ZULMIRA", {901, 902}},  {ListaPessoas::Funcionarios, "ZULMIRA", {901, 902}},
    };
    for (const auto& c : casos) {
        QList<std::pair<int, QString>> lista;
        for (const PessoaLista& p : listaPessoas(db(), c.lista))
            lista.append({p.cdPessoa, p.nmPessoa});
        EXPECT_EQ(codigosDe(lista, u(c.nome)), c.codigos) << int(c.lista) << c.nome;
    }
    EXPECT_EQ(codigosDe(TControleVasilhames::clientes(db()), u("ZELIA")), (QList<int>{911, 912}));
    QStringList entregas = TDAOEntrega::clientes(db()).filter(u("ZELIA"));
    EXPECT_EQ(entregas, (QStringList{u("ZELIA | 911"), u("ZELIA | 912")}));
}

class CancelamentoVendaTeste : public CancelamentoTeste {
protected:
    void SetUp() override
    {
        CancelamentoTeste::SetUp();
        lancamento(u("5"), Cliente, u("F"), Dia, {{100, 2, 10}, {101, 1, 5}},
                   {{u("dsFlag"), 2}, {u("dsCFOP"), u("5102")}, {u("cdConvenio"), Administradora}, {u("nrReciboCredito"), 899},
                    {u("vlValor"), 25.0}});
        zv::db::executa(db(), u("UPDATE IteLcto SET nrLote = 'L1' WHERE dsLancamento = '5' AND cdProduto = 100"));
        insere(u("IteLote"), {{"cdProduto", 100}, {"nrLote", u("L1")}, {"nrqtd", 3.0}, {"dslancamento", u("")}, {"dsstatus", u("")},
                              {"cdpessoa", -1}});
        caixa(u("5"), Cliente, u("F"), 30.0, 900, u("Credito"));
        caixa(u("5"), Cliente, u("F"), 20.0, 900, u("Transferencia"));
        parcela(u("5"), Cliente, u("F"), u("1"), 0.0, 0.0);
        insere(u("Recibo"), {{"nrRecibo", 900}, {"cdPessoa", Cliente}, {"dtEmissao", Dia}, {"vlValor", 50.0}});
        // The customer's credit document, 30,00 of it spent by receipt 899 for the sale.
        lancamento(u("C1"), Cliente, u("Y"), Dia, {});
        parcela(u("C1"), Cliente, u("Y"), u("1"), 100.0, 30.0);
        insere(u("Recibo"), {{"nrRecibo", 899}, {"cdPessoa", Cliente}, {"dtEmissao", Dia}, {"vlValor", 30.0}});
        insere(u("IteRecibo"), {{"nrRecibo", 899}, {"dsLancamento", u("C1")}, {"dsDocumento", u("1")}, {"vlPagamento", 30.0}});
        // Bank movements: the sale's transfer, sale 15's, and another document numbered 5 that day.
        movimento(1, u("5"), u("900"), u("Transferencia/PIX no ato da venda"));
        movimento(2, u("15"), u("901"), u("Transferencia/PIX no ato da venda"));
        movimento(3, u("5"), u(""), u("Deposito do cheque 5"));
        // Card receivables of sales 5 and 15 under the administrator.
        for (const char* n : {"5", "15"}) {
            lancamento(u(n), Administradora, u("B"), Dia, {},
                       {{u("cdConvenio"), Administradora}, {u("dsEmitente"), u("P")}});
            caixa(u(n), Administradora, u("B"), 20.0);
        }
        lancamento(u("15"), OutroCliente, u("F"), Dia, {}, {{u("cdConvenio"), Administradora}});
        caixa(u("15"), OutroCliente, u("F"), 20.0, 901);
        insere(u("Orcamento"), {{"nrOrcamento", 77}, {"cdCliente", Cliente}, {"dsImpresso", u("S")}, {"dsLancamento_1", u("5")},
                                {"dsEmUso", u("N")}});
    }
};

TEST_F(CancelamentoVendaTeste, PedidoComCartaoLoteEPrevendaReaproveitada)
{
    config(u("campo_55"), u("07"));
    ConfiguracaoLoja().carrega(db());
    insere(u("IteComposicao"), {{"dsLancamento", u("5")}, {"cdPessoa", Cliente}, {"dsStatus", u("F")}, {"cdProduto", 100}, {"nrqtd", 1.0}});
    mensagens().responde({true}); // reuse the pre-sale
    ASSERT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 1, u("5"), Cliente, 50.0)), Desfecho::Cancelado)
        << mensagens().textos().join(u("\n")).toStdString();
    EXPECT_EQ(mensagens().ultimo(), u("Lançamento excluído com sucesso!"));

    // Stock mode 2 with a CFOP starting 5 puts both stocks back; the use-and-consumption product stays.
    EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 100")), 12.0);
    EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdContab FROM Produto WHERE cdProduto = 100")), 12.0);
    EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 101")), 10.0);
    EXPECT_DOUBLE_EQ(real(u("SELECT nrqtd FROM IteLote WHERE cdProduto = 100 AND nrLote = 'L1'")), 5.0);

    // Exactly the sale's rows go: its cash, receipt, transfer and card receivable; sale 15 keeps its own.
    EXPECT_FALSE(existe(u("SELECT 1 FROM Caixa WHERE dsLancamento = '5' AND cdPessoa = 7")));
    EXPECT_FALSE(existe(u("SELECT 1 FROM Recibo WHERE nrRecibo = 900")));
    EXPECT_FALSE(existe(u("SELECT 1 FROM MovConta WHERE cdlancto = 1")));
    EXPECT_TRUE(existe(u("SELECT 1 FROM MovConta WHERE cdlancto = 2")));
    EXPECT_TRUE(existe(u("SELECT 1 FROM MovConta WHERE cdlancto = 3")));
    EXPECT_FALSE(existe(u("SELECT 1 FROM Lancto WHERE dsLancamento = '5' AND dsStatus = 'B'")));
    EXPECT_FALSE(existe(u("SELECT 1 FROM Caixa WHERE dsLancamento = '5' AND dsStatus = 'B'")));
    EXPECT_TRUE(existe(u("SELECT 1 FROM Lancto WHERE dsLancamento = '15' AND dsStatus = 'B'")));
    EXPECT_TRUE(existe(u("SELECT 1 FROM Caixa WHERE dsLancamento = '15' AND dsStatus = 'B'")));
    EXPECT_TRUE(existe(u("SELECT 1 FROM Caixa WHERE dsLancamento = '15' AND cdPessoa = 8")));
    EXPECT_FALSE(existe(u("SELECT 1 FROM Parcela WHERE dsLancamento = '5' AND dsStatus = 'F'")));

    // The order is deleted with its composite products sold, the pre-sale open again, the spent
    // credit given back.
    EXPECT_FALSE(existe(u("SELECT 1 FROM Lancto WHERE dsLancamento = '5' AND dsStatus = 'F'")));
    EXPECT_FALSE(existe(u("SELECT 1 FROM IteComposicao WHERE dsLancamento = '5'")));
    EXPECT_EQ(valor(u("SELECT dsImpresso FROM Orcamento WHERE nrOrcamento = 77")).toString(), u("N"));
    EXPECT_TRUE(valor(u("SELECT dsLancamento_1 FROM Orcamento WHERE nrOrcamento = 77")).isNull());
    EXPECT_DOUBLE_EQ(real(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'C1'")), 0.0);
    EXPECT_FALSE(existe(u("SELECT 1 FROM Recibo WHERE nrRecibo = 899")));

    EXPECT_EQ(numero(u("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '9'")), 1);
    EXPECT_EQ(valor(u("SELECT dsEvento FROM LogEventos WHERE cdOpcao = '9'")).toString(),
              u("Exclusão de venda 7 Cliente desistiu da compra"));
}

// A cancelled sale credits its salesman nothing: its rows in the salesman's credit go (those of
// another sale, or another salesman's of a launch of that number, stay).
TEST_F(CancelamentoVendaTeste, VendaCanceladaTiraOCreditoDoVendedor)
{
    zv::db::executa(db(), u("UPDATE Lancto SET cdComissao = 30 WHERE dsLancamento IN ('5', '15') AND dsStatus = 'F'"));
    for (const auto& [lancamento, vendedor] : {std::pair{"5", 30}, std::pair{"15", 30}, std::pair{"5", 31}})
        insere(u("Credito_vendedor"), {{"dsLancamento", u(lancamento)}, {"cdPessoa", vendedor}, {"vlValor", 2.5},
                                       {"vlValorVenda", 50.0}, {"dsStatus", u("C")}, {"dtData", Dia}});
    mensagens().responde({false}); // the order stays, marked cancelled
    ASSERT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 1, u("5"), Cliente, 50.0)), Desfecho::Cancelado)
        << mensagens().textos().join(u("\n")).toStdString();
    EXPECT_FALSE(existe(u("SELECT 1 FROM Credito_vendedor WHERE dsLancamento = '5' AND cdPessoa = 30")));
    EXPECT_TRUE(existe(u("SELECT 1 FROM Credito_vendedor WHERE dsLancamento = '15' AND cdPessoa = 30")));
    EXPECT_TRUE(existe(u("SELECT 1 FROM Credito_vendedor WHERE dsLancamento = '5' AND cdPessoa = 31")));
}

// Without reuse the order stays, marked cancelled with the justification; a product without an
// item type has its stock put back while no item type is left out.
TEST_F(CancelamentoVendaTeste, PedidoSemReaproveitarFicaMarcado)
{
    insere(u("IteComposicao"), {{"dsLancamento", u("5")}, {"cdPessoa", Cliente}, {"dsStatus", u("F")}, {"cdProduto", 100}, {"nrqtd", 1.0}});
    mensagens().responde({false});
    ASSERT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 1, u("5"), Cliente, 50.0)), Desfecho::Cancelado);
    EXPECT_EQ(valor(u("SELECT dsCancelado FROM Lancto WHERE dsLancamento = '5' AND dsStatus = 'F'")).toString(), u("S"));
    // The order kept (marked cancelled) keeps its composite products, as its items.
    EXPECT_TRUE(existe(u("SELECT 1 FROM IteComposicao WHERE dsLancamento = '5'")));
    EXPECT_EQ(valor(u("SELECT dsObs FROM Lancto WHERE dsLancamento = '5' AND dsStatus = 'F'")).toString(), u("Cliente desistiu da compra"));
    EXPECT_EQ(valor(u("SELECT dsImpresso FROM Orcamento WHERE nrOrcamento = 77")).toString(), u("S"));
    EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 101")), 11.0);
    EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 100")), 12.0);
    EXPECT_EQ(valor(u("SELECT dsEvento FROM LogEventos WHERE cdOpcao = '9'")).toString(),
              u("Cancelamento de venda 7 Cliente desistiu da compra"));
    // Cancelled once, the launch is not found again.
    mensagens().limpa();
    EXPECT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 1, u("5"), Cliente)), Desfecho::NaoEncontrado);
    EXPECT_EQ(mensagens().ultimo(), u("Lançamento não encontrado ou já está cancelado!!!"));
}

// The stock reversal by group, kind, stock mode and CFOP.
TEST(CancelamentoEstoque, FatoresPorModoECfop)
{
    struct Caso {
        Grupo grupo;
        int item, modo;
        const char* cfop;
        FatoresEstoque esperado;
    };
    const Caso casos[] = {
        {Grupo::Entradas, 0, 1, "1102", {-1, 0}},  {Grupo::Entradas, 0, 2, "", {-1, -1}},  {Grupo::Entradas, 0, 3, "", {0, -1}},
        {Grupo::Entradas, 0, 4, "", {0, 0}},       {Grupo::Saidas, 1, 2, "5102", {1, 1}},  {Grupo::Saidas, 1, 2, "", {1, 1}},
        {Grupo::Saidas, 1, 1, "1202", {-1, 0}},    {Grupo::Saidas, 1, 2, "0000", {1, 1}},  {Grupo::Saidas, 2, 2, "0102", {1, 0}},
        {Grupo::Saidas, 5, 2, "0102", {1, 1}},     {Grupo::Saidas, 5, 1, "0102", {1, 0}},  {Grupo::Saidas, 1, 1, "0102", {0, 0}},
        {Grupo::Saidas, 1, 3, "6102", {0, 1}},     {Grupo::Saidas, 1, 3, "0102", {0, 0}},  {Grupo::Saidas, 1, 2, "7102", {0, 0}},
    };
    for (const Caso& c : casos)
        EXPECT_EQ(fatoresEstoque(c.grupo, c.item, c.modo, QString::fromLatin1(c.cfop)), c.esperado)
            << c.item << " " << c.modo << " " << c.cfop;
}

// A store-issued output with an NF-e: the authority is called before the database step.
class CancelamentoComNfeTeste : public CancelamentoTeste {
protected:
    void SetUp() override
    {
        CancelamentoTeste::SetUp();
        config(u("Campo_15"), u("1"));
        ConfiguracaoLoja().carrega(db());
        roteiro = std::make_shared<zv::nfe::NfeUtilRoteiro::Roteiro>();
        zv::nfe::defineFabricaNfeUtil([r = roteiro] { return std::make_unique<zv::nfe::NfeUtilRoteiro>(r); });
        opcoes.esperaMs = 0;
        opcoes.enviaEmail = [](const zv::email::ContaSmtp&, const zv::email::Mensagem&) {};
        lancamento(u("000300"), Cliente, u("H"), Dia, {{100, 1, 10}},
                   {{u("nrCHvAcesso"), u("35260312345678000199550010000003001000003001")},
                    {u("nrProtocolo"), u("135260000000300")}, {u("dsEmitente"), u("P")}, {u("dsFlag"), 1}});
        parcela(u("000300"), Cliente, u("H"), u("1"), 10.0, 0.0);
    }
    QString situacao() { return TDAOPosVendaCancelamento::situacaoPendente(db(), u("000300"), Cliente, u("H")); }
    QString cancelado()
    {
        return valor(u("SELECT COALESCE(dsCancelado, 'N') FROM Lancto WHERE dsLancamento = '000300' AND dsStatus = 'H'")).toString();
    }
    void liberaParcelas()
    {
        zv::db::executa(db(), emPostgres() ? u("DROP TRIGGER tr_recusa_Parcela_DELETE ON Parcela") : u("DROP TRIGGER tr_recusa_Parcela_DELETE"));
    }

    std::shared_ptr<zv::nfe::NfeUtilRoteiro::Roteiro> roteiro;
    OpcoesCancelamento opcoes;
};

TEST_F(CancelamentoComNfeTeste, RecusaNaoMudaNada)
{
    roteiro->evento = {217, u("Rejeição: NF-e não consta na base"), {}, {}};
    EXPECT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 2, u("000300"), Cliente), opcoes), Desfecho::Falhou);
    EXPECT_EQ(mensagens().ultimo(), u("Não foi possível cancelar esta nota."));
    EXPECT_EQ(cancelado(), u("N"));
    EXPECT_TRUE(existe(u("SELECT 1 FROM Parcela WHERE dsLancamento = '000300'")));
    EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 100")), 10.0);
    EXPECT_TRUE(situacao().isEmpty());
    EXPECT_EQ(numero(u("SELECT COUNT(*) FROM LogEventos")), 0);
}

// Accepted at the authority, the database step fails: the record of the accepted cancellation
// stays; a new Confirm completes it without asking the authority again (which could now answer
// anything: here a refusal).
TEST_F(CancelamentoComNfeTeste, AceitoComFalhaNoBancoFicaPendenteEARepeticaoCompleta)
{
    roteiro->evento = {135, u("Evento registrado"), "<pedido/>", "<x/>"};
    recusa(u("Parcela"), u("DELETE"));
    EXPECT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 2, u("000300"), Cliente), opcoes), Desfecho::Falhou);
    EXPECT_TRUE(mensagens().ultimo().startsWith(u("Você não pode excluir este lançamento!\r"))) << mensagens().ultimo().toStdString();
    EXPECT_EQ(situacao(), u("H"));
    EXPECT_EQ(cancelado(), u("N"));
    EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 100")), 10.0);

    liberaParcelas();
    roteiro->evento = {217, u("Rejeição: NF-e não consta na base"), {}, {}};
    const size_t chamadas = roteiro->chamadas.size();
    mensagens().limpa();
    EXPECT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 2, u("000300"), Cliente), opcoes), Desfecho::Cancelado)
        << mensagens().textos().join(u("\n")).toStdString();
    EXPECT_EQ(roteiro->chamadas.size(), chamadas);
    EXPECT_EQ(cancelado(), u("S"));
    EXPECT_TRUE(situacao().isEmpty());
    EXPECT_FALSE(existe(u("SELECT 1 FROM Parcela WHERE dsLancamento = '000300'")));
    EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 100")), 11.0);
    EXPECT_EQ(numero(u("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '9'")), 1);
}

// Accepted at the authority, its copy cannot be written (the cancellations folder is taken by a
// file): the copy's failure is told, and the launch is cancelled all the same, as the authority
// has it; before, the launch stayed uncancelled and every new try failed at the same folder.
TEST_F(CancelamentoComNfeTeste, AceitoComPastaSemGravacaoCancelaOLancamento)
{
    roteiro->evento = {135, u("Evento registrado"), "<pedido/>", "<x/>"};
    const QString pasta = QDir(zv::fiscal::raizXmlNfe()).filePath(u("Cancelamentos"));
    QDir(pasta).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(zv::fiscal::raizXmlNfe()));
    QFile ocupa(pasta);
    ASSERT_TRUE(ocupa.open(QIODevice::WriteOnly));
    ocupa.close();
    const Desfecho d = cancelaLancamento(db(), pedido(Grupo::Saidas, 2, u("000300"), Cliente), opcoes);
    QFile::remove(pasta);
    EXPECT_EQ(d, Desfecho::Cancelado) << mensagens().textos().join(u("\n")).toStdString();
    const QString aviso = u("O cancelamento foi registrado, mas o arquivo XML não pôde ser gravado.\rNão foi possível criar a pasta ")
                          + QDir::toNativeSeparators(pasta);
    EXPECT_EQ(mensagens().textos().filter(aviso).size(), 1) << mensagens().textos().join(u("\n")).toStdString();
    EXPECT_EQ(cancelado(), u("S"));
    EXPECT_TRUE(situacao().isEmpty());
}

// Receipt 300 of customer 7 settled 160,00 of an instalment (10,00 of it interest added at the
// settlement) with slip 12, using 150,00 of credit through credit receipt 301 (100,00 of C1 and
// 50,00 of C2), stored before settlements named their credit receipt.
class CancelamentoReciboTeste : public CancelamentoTeste {
protected:
    void SetUp() override
    {
        CancelamentoTeste::SetUp();
        config(u("campo_27"), u("S"));
        ConfiguracaoLoja().carrega(db());
        lancamento(u("V1"), Cliente, u("F"), Dia, {});
        parcela(u("V1"), Cliente, u("F"), u("1"), 200.0, 210.0,
                {{u("vlAcrescimo"), 10.0}, {u("vlAcrescimoBaixa"), 10.0}, {u("dtPagamento"), Dia}, {u("dsBoleto"), u("12")}});
        insere(u("Recibo"), {{"nrRecibo", 300}, {"cdPessoa", Cliente}, {"dtEmissao", Dia}, {"vlValor", 160.0}});
        insere(u("IteRecibo"), {{"nrRecibo", 300}, {"dsLancamento", u("V1")}, {"dsDocumento", u("1")}, {"vlPagamento", 160.0}});
        for (const auto& [doc, gasto] : {std::pair{"C1", 100.0}, std::pair{"C2", 80.0}}) {
            lancamento(u(doc), Cliente, u("Y"), Dia, {});
            parcela(u(doc), Cliente, u("Y"), u("1"), 100.0, gasto, {{u("dtPagamento"), Dia}});
        }
        insere(u("Recibo"), {{"nrRecibo", 301}, {"cdPessoa", Cliente}, {"dtEmissao", Dia}, {"vlValor", 150.0}});
        for (const auto& [doc, usado] : {std::pair{"C1", 100.0}, std::pair{"C2", 50.0}})
            insere(u("IteRecibo"), {{"nrRecibo", 301}, {"dsLancamento", u(doc)}, {"dsDocumento", u("1")}, {"vlPagamento", usado}});
        caixa(u("V1"), Cliente, u("F"), 150.0, 300, u("Credito"), u("Recebimento de Contas"));
        caixa(u("V1"), Cliente, u("F"), 10.0, 300, u("Dinheiro"), u("Venda"));
        for (const char* nosso : {"12", "112"})
            insere(u("Retorno"), {{"nossoNumero", u(nosso)}, {"ocorrencia", u("06")}, {"dsPago", 1}, {"vlValorPago", 160.0}});
        insere(u("cartaoCred"), {{"nrNossoNumero", u("12")}, {"dtPgto", Dia}, {"vlpgto", 160.0}});
        movimento(7, u("V1"), u("300"), u("Recebimento"));
    }
};

// One person with a payable and a receivable of one launch number and document (a supplier's
// invoice 1001 and the store's sale 1001 to him), each paid by its own receipt: cancelling the
// payment receipt reopens the payable only; the receivable keeps what its receipt paid.
TEST_F(CancelamentoTeste, ReciboReabreSoAParcelaDoSeuLado)
{
    for (const char* kind : {"A", "E"}) {
        lancamento(u("1001"), Cliente, u(kind), Dia, {});
        parcela(u("1001"), Cliente, u(kind), u("1001-1"), 50.0, 50.0, {{u("dtPagamento"), Dia}});
    }
    insere(u("Recibo"), {{"nrRecibo", 400}, {"cdPessoa", Cliente}, {"dtEmissao", Dia}, {"vlValor", 50.0}});
    insere(u("Recibo"), {{"nrRecibo", 401}, {"cdPessoa", Cliente}, {"dtEmissao", Dia}, {"vlValor", 50.0}});
    for (int recibo : {400, 401})
        insere(u("IteRecibo"), {{"nrRecibo", recibo}, {"dsLancamento", u("1001")}, {"dsDocumento", u("1001-1")}, {"vlPagamento", 50.0}});
    mensagens().responde({true});
    ASSERT_EQ(CancelaOutros(db(), pedido(Grupo::Outros, 1, u("400"), Cliente, 50.0)), Desfecho::Cancelado)
        << mensagens().textos().join(u("\n")).toStdString();
    EXPECT_DOUBLE_EQ(real(u("SELECT vlAmortizado FROM Parcela WHERE dsStatus = 'A'")), 0.0);
    EXPECT_TRUE(valor(u("SELECT dtPagamento FROM Parcela WHERE dsStatus = 'A'")).isNull());
    EXPECT_DOUBLE_EQ(real(u("SELECT vlAmortizado FROM Parcela WHERE dsStatus = 'E'")), 50.0);
    EXPECT_FALSE(valor(u("SELECT dtPagamento FROM Parcela WHERE dsStatus = 'E'")).isNull());

    // The receipt of the receivable reopens the receivable only.
    mensagens().responde({true});
    ASSERT_EQ(CancelaOutros(db(), pedido(Grupo::Outros, 0, u("401"), Cliente, 50.0)), Desfecho::Cancelado);
    EXPECT_DOUBLE_EQ(real(u("SELECT vlAmortizado FROM Parcela WHERE dsStatus = 'E'")), 0.0);
}

TEST_F(CancelamentoReciboTeste, DevolveSaldosCreditoERetornoExato)
{
    mensagens().responde({true});
    auto p = pedido(Grupo::Outros, 0, u("300"), Cliente, 160.0);
    ASSERT_EQ(CancelaOutros(db(), p), Desfecho::Cancelado) << mensagens().textos().join(u("\n")).toStdString();
    EXPECT_EQ(mensagens().ultimo(), u("Recibo excluído com sucesso!"));

    EXPECT_DOUBLE_EQ(real(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'V1'")), 50.0);
    EXPECT_DOUBLE_EQ(real(u("SELECT vlAcrescimo FROM Parcela WHERE dsLancamento = 'V1'")), 0.0);
    EXPECT_DOUBLE_EQ(real(u("SELECT vlAcrescimoBaixa FROM Parcela WHERE dsLancamento = 'V1'")), 0.0);
    EXPECT_TRUE(valor(u("SELECT dtPagamento FROM Parcela WHERE dsLancamento = 'V1'")).isNull());
    // 150,00 of credit comes back by the lines of its credit receipt, the one of its day and amount.
    EXPECT_DOUBLE_EQ(real(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'C1'")), 0.0);
    EXPECT_DOUBLE_EQ(real(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'C2'")), 30.0);
    EXPECT_FALSE(existe(u("SELECT 1 FROM Recibo WHERE nrRecibo = 301")));
    // Only slip 12's bank-return row is offered again.
    EXPECT_TRUE(valor(u("SELECT dsPago FROM Retorno WHERE nossoNumero = '12'")).isNull());
    EXPECT_EQ(numero(u("SELECT dsPago FROM Retorno WHERE nossoNumero = '112'")), 1);
    EXPECT_TRUE(valor(u("SELECT dtPgto FROM cartaoCred WHERE nrNossoNumero = '12'")).isNull());
    // The sale's cash row goes back to its earlier state; the receipt's own row and the receipt go.
    EXPECT_EQ(valor(u("SELECT dsExtenso FROM Caixa WHERE dsCaixa = 'Venda'")).toString(), u("Vend Prazo"));
    EXPECT_TRUE(valor(u("SELECT nrRecibo FROM Caixa WHERE dsCaixa = 'Venda'")).isNull());
    EXPECT_FALSE(existe(u("SELECT 1 FROM Caixa WHERE dsCaixa = 'Recebimento de Contas'")));
    EXPECT_FALSE(existe(u("SELECT 1 FROM Recibo WHERE nrRecibo = 300")));
    EXPECT_TRUE(existe(u("SELECT 1 FROM IteRecibo WHERE nrRecibo = 300")));
    EXPECT_FALSE(existe(u("SELECT 1 FROM MovConta WHERE cdlancto = 7")));
    EXPECT_EQ(numero(u("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '21'")), 1);
    EXPECT_EQ(valor(u("SELECT dsEvento FROM LogEventos WHERE cdOpcao = '9'")).toString(),
              u("Cancelamento de recebimento do devedor 7 Cliente desistiu da compra"));
}

// Between the receipt's look-up and its transaction another workstation gives the settled
// instalment another document or moves its document to another customer: the cancellation is
// refused whole, saying nothing was saved, and the instalment keeps what the receipt paid, the
// receipt, its cash rows and the credit stay.
TEST_F(CancelamentoReciboTeste, ParcelaMudadaEntreAConsultaEATransacao)
{
    const char* const casos[] = {
        "UPDATE Parcela SET dsDocumento = '1A' WHERE dsLancamento = 'V1'",
        "UPDATE Parcela SET cdPessoa = 8 WHERE dsLancamento = 'V1'",
    };
    for (const char* outraEstacao : casos) {
        SCOPED_TRACE(outraEstacao);
        OpcoesCancelamento opcoes;
        opcoes.antesDaTransacao = [&] { zv::db::executa(db(), u(outraEstacao)); };
        mensagens().limpa();
        mensagens().responde({true});
        EXPECT_EQ(CancelaOutros(db(), pedido(Grupo::Outros, 0, u("300"), Cliente, 160.0), opcoes), Desfecho::Desistiu);
        EXPECT_EQ(mensagens().ultimo(), u("O recibo 300 teve parcelas alteradas em outra estação depois de consultado. "
                                          "Nada foi gravado: consulte o recibo de novo."));
        EXPECT_DOUBLE_EQ(real(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'V1'")), 210.0);
        EXPECT_TRUE(existe(u("SELECT 1 FROM Recibo WHERE nrRecibo = 300")));
        EXPECT_EQ(numero(u("SELECT COUNT(*) FROM Caixa WHERE nrRecibo = 300")), 2);
        EXPECT_DOUBLE_EQ(real(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'C1'")), 100.0);
        EXPECT_EQ(numero(u("SELECT COUNT(*) FROM LogEventos")), 0);
        zv::db::executa(db(), u("UPDATE Parcela SET dsDocumento = '1', cdPessoa = 7 WHERE dsLancamento = 'V1'"));
    }
}

// With no use of credit at the sale nothing is given back; a receipt that is not the person's is not found.
TEST_F(CancelamentoReciboTeste, SemUsoDeCreditoEReciboDeOutraPessoa)
{
    EXPECT_EQ(CancelaOutros(db(), pedido(Grupo::Outros, 0, u("300"), OutroCliente)), Desfecho::NaoEncontrado);
    EXPECT_EQ(mensagens().ultimo(), u("Recibo não encontrado!"));
    config(u("campo_27"), u("N"));
    ConfiguracaoLoja().carrega(db());
    mensagens().responde({true, true});
    ASSERT_EQ(CancelaOutros(db(), pedido(Grupo::Outros, 0, u("300"), Cliente)), Desfecho::Cancelado);
    EXPECT_DOUBLE_EQ(real(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'C1'")), 100.0);
    EXPECT_DOUBLE_EQ(real(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'C2'")), 80.0);
}

// The cancellation reads the receipt's lines, each line's instalment with its launch, and the credit
// its credit receipt gives back, by key: for a customer with a long history it reads what it reads
// for a new one, also while the server knows the tables' sizes but nothing of their values
// (vacuumed, never analysed). PostgreSQL counts the rows each table gave the statements; SQLite
// keeps no such count.
TEST_F(CancelamentoReciboTeste, LeituraDoReciboNaoCresceComOHistorico)
{
    if (!emPostgres())
        GTEST_SKIP() << "o SQLite não conta as linhas que cada comando lê";
    // 3000 earlier sales of the customer, four instalments each, the first paid by a receipt of its own.
    const QString serie = u("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 3000) ");
    const QString numero = u("'H' || substr(CAST(10000 + i AS TEXT), 2)");
    zv::db::executa(db(), serie + u("INSERT INTO Lancto (dsLancamento, cdPessoa, dsStatus, nrParcelas, vlValor) "
                                    "SELECT %1, :P, 'F', 4, 100 FROM n").arg(numero),
                    {{"P", Cliente}});
    zv::db::executa(db(), u("WITH RECURSIVE k(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM k WHERE j < 4) "
                            "INSERT INTO Parcela (dsLancamento, cdPessoa, dsStatus, dsDocumento, nrParcelas, vlValor, vlAmortizado, "
                            "dtVencimento) SELECT L.dsLancamento, L.cdPessoa, 'F', CAST(k.j AS TEXT), k.j, 25, 0, :D FROM Lancto L "
                            "CROSS JOIN k WHERE L.cdPessoa = :P AND L.dsLancamento LIKE 'H%'"),
                    {{"D", Dia}, {"P", Cliente}});
    zv::db::executa(db(), serie + u("INSERT INTO Recibo (nrRecibo, cdPessoa, dtEmissao, vlValor) SELECT 1000 + i, :P, :D, 25 FROM n"),
                    {{"P", Cliente}, {"D", Dia}});
    zv::db::executa(db(), serie + u("INSERT INTO IteRecibo (nrRecibo, dsLancamento, dsDocumento, vlPagamento) "
                                    "SELECT 1000 + i, %1, '1', 25 FROM n").arg(numero));
    // The settlement names its credit receipt, as every settlement stores it now.
    zv::db::executa(db(), u("UPDATE Recibo SET nrReciboCredito = 301 WHERE nrRecibo = 300"));
    for (const char* tabela : {"Lancto", "Parcela", "Recibo", "IteRecibo"})
        zv::db::executa(db(), u("VACUUM %1").arg(QString::fromLatin1(tabela)));
    // The rows the document tables gave every statement so far, the connection's counts flushed first.
    const auto lidas = [&] {
        valor(u("SELECT pg_stat_force_next_flush()"));
        valor(u("SELECT pg_stat_clear_snapshot()"));
        return valor(u("SELECT COALESCE(SUM(seq_tup_read), 0) + COALESCE(SUM(idx_tup_fetch), 0) FROM pg_stat_user_tables "
                       "WHERE schemaname = current_schema() AND relname IN ('lancto', 'parcela', 'recibo', 'iterecibo')"))
            .toLongLong();
    };
    const qint64 antes = lidas();
    mensagens().responde({true});
    ASSERT_EQ(CancelaOutros(db(), pedido(Grupo::Outros, 0, u("300"), Cliente, 160.0)), Desfecho::Cancelado)
        << mensagens().textos().join(u("\n")).toStdString();
    EXPECT_LE(lidas() - antes, 60);
    EXPECT_DOUBLE_EQ(real(u("SELECT vlAmortizado FROM Parcela WHERE dsLancamento = 'V1'")), 50.0);
}

// Two 50,00 supplies and a withdrawal in money and one in cheques of operator 1 on one day, each
// with its twin in the safe's book as the back-office save writes it.
class CancelamentoCaixaTeste : public CancelamentoTeste {
protected:
    void SetUp() override
    {
        CancelamentoTeste::SetUp();
        movimentoCaixa(u("000010"), u("Suprimento"), u("Dinheiro"), u("Suprimento Zivavideze"), u("D"));
        movimentoCaixa(u("000012"), u("Suprimento"), u("Dinheiro"), u("Suprimento Zivavideze"), u("D"));
        movimentoCaixa(u("000014"), u("Sangria"), u("Dinheiro"), u("Sangria Zivavideze"), u("C"));
        // A cheque withdrawal row under the same launch number.
        caixa(u("000014"), Usuario, u("N"), 50.0, {}, u("Cheque"), u("Sangria"), u("D"));
        insere(u("MovCaixa"), {{"cdPessoa", Usuario}, {"dtData", Dia}, {"dsHistorico", u("Sangria Zivavideze")}, {"vlValor", 50.0},
                               {"dsFlag", u("Cheque")}, {"dsTipo", u("C")}});
    }
    void movimentoCaixa(const QString& numero, const QString& categoria, const QString& especie, const QString& historico,
                        const QString& tipo)
    {
        lancamento(numero, Usuario, u("N"), Dia, {});
        caixa(numero, Usuario, u("N"), 50.0, {}, especie, categoria, tipo == u("D") ? u("C") : u("D"));
        insere(u("MovCaixa"), {{"cdPessoa", Usuario}, {"dtData", Dia}, {"dsHistorico", historico}, {"vlValor", 50.0},
                               {"dsFlag", especie}, {"dsTipo", tipo}});
    }
    int livro(const char* historico, const char* flag)
    {
        return numero(u("SELECT COUNT(*) FROM MovCaixa WHERE dsHistorico LIKE :H AND dsFlag = :F"),
                      {{u("H"), u(historico) + u("%")}, {u("F"), u(flag)}});
    }
};

TEST_F(CancelamentoCaixaTeste, SuprimentoESangriaLevamSoOProprioRegistro)
{
    mensagens().responde({true});
    ASSERT_EQ(CancelaOutros(db(), pedido(Grupo::Outros, 3, u("000010"), Usuario)), Desfecho::Cancelado);
    EXPECT_EQ(livro("Suprimento", "Dinheiro"), 1);
    EXPECT_FALSE(existe(u("SELECT 1 FROM Lancto WHERE dsLancamento = '000010'")));
    EXPECT_TRUE(existe(u("SELECT 1 FROM Caixa WHERE dsLancamento = '000012'")));

    mensagens().responde({true});
    ASSERT_EQ(CancelaOutros(db(), pedido(Grupo::Outros, 4, u("000014"), Usuario)), Desfecho::Cancelado);
    EXPECT_EQ(livro("Sangria", "Dinheiro"), 0);
    EXPECT_EQ(livro("Sangria", "Cheque"), 1);
    EXPECT_FALSE(existe(u("SELECT 1 FROM Caixa WHERE dsLancamento = '000014' AND dsExtenso = 'Dinheiro'")));
    EXPECT_TRUE(existe(u("SELECT 1 FROM Caixa WHERE dsLancamento = '000014' AND dsExtenso = 'Cheque'")));
    EXPECT_TRUE(mensagens().ultimo().startsWith(u("Sangria em DINHEIRO excluída com sucesso!")));

    // A withdrawal in cheques that does not exist under that number is reported.
    mensagens().responde({true});
    EXPECT_EQ(CancelaOutros(db(), pedido(Grupo::Outros, 5, u("000010"), Usuario)), Desfecho::NaoEncontrado);
    EXPECT_EQ(mensagens().ultimo(), u("Sangria em CHEQUE não encontrada!"));
}

// The opening asks about the operator's latest turn: the latest day's own latest turn, not the
// largest turn of any day.
TEST_F(CancelamentoCaixaTeste, AberturaReabreOUltimoTurnoDoUltimoDia)
{
    lancamento(u("000020"), Usuario, u("N"), Dia, {});
    caixa(u("000020"), Usuario, u("N"), 100.0, {}, u("Dinheiro"), u("Abertura"));
    insere(u("MovCaixa"), {{"cdPessoa", Usuario}, {"dtData", Dia}, {"dsHistorico", u("Abertura de caixa")}, {"vlValor", 100.0},
                           {"dsFlag", u("Dinheiro")}, {"dsTipo", u("D")}});
    insere(u("AbreCupom"), {{"cdPessoa", Usuario}, {"dtCaixa", Dia.addDays(-1)}, {"cdTurno", 3}});
    insere(u("AbreCupom"), {{"cdPessoa", Usuario}, {"dtCaixa", Dia}, {"cdTurno", 1}});
    mensagens().responde({true, true});
    ASSERT_EQ(CancelaOutros(db(), pedido(Grupo::Outros, 2, u("000020"), Usuario)), Desfecho::Cancelado);
    EXPECT_TRUE(mensagens().textos().contains(u("Solicitar a reabertura do caixa turno: 1 ?")));
    EXPECT_FALSE(existe(u("SELECT 1 FROM AbreCupom WHERE dtCaixa = :D"), {{u("D"), Dia}}));
    EXPECT_TRUE(existe(u("SELECT 1 FROM AbreCupom WHERE cdTurno = 3")));
    EXPECT_FALSE(existe(u("SELECT 1 FROM MovCaixa WHERE dsHistorico LIKE 'Abertura%'")));
}

// Entry E1 of supplier 20 brought 10 of batch L9; cases for the batch's other rows.
TEST_F(CancelamentoTeste, LotesDaEntradaNuncaFicamNegativos)
{
    struct Caso {
        const char* nome;
        QVariant pool;        // the pool row before (null: none)
        double outraEntrada;  // another entry's row (0: none)
        double poolDepois;
        double saldoDepois;
    };
    const Caso casos[] = {
        {"pool -7", -7.0, 0, 0, 0},
        {"pool -10 e outra entrada 3", -10.0, 3, -3, 0},
        {"sem pool, saldo positivo", QVariant(), 4, 0, 4},
        {"pool 2", 2.0, 0, 2, 2},
        {"sem pool, outra linha -7", QVariant(), -7, 7, 0},
    };
    EstadoLogin().habilitaLoteValidade = true;
    for (const Caso& c : casos) {
        zv::db::executa(db(), u("DELETE FROM IteLote"));
        zv::db::executa(db(), u("DELETE FROM Lancto"));
        zv::db::executa(db(), u("DELETE FROM IteLcto"));
        lancamento(u("E1"), Fornecedor, u("C"), Dia, {{100, 10, 2}});
        zv::db::executa(db(), u("UPDATE IteLcto SET nrLote = 'L9'"));
        insere(u("IteLote"), {{"cdProduto", 100}, {"nrLote", u("L9")}, {"dsLote", u("LOTE NOVE")}, {"Validade", QDate(2027, 1, 1)},
                              {"nrqtd", 10.0}, {"dslancamento", u("E1")}, {"dsstatus", u("C")}, {"cdpessoa", Fornecedor}});
        if (!c.pool.isNull())
            insere(u("IteLote"), {{"cdProduto", 100}, {"nrLote", u("L9")}, {"nrqtd", c.pool}, {"dslancamento", u("")},
                                  {"dsstatus", u("")}, {"cdpessoa", -1}});
        if (c.outraEntrada != 0)
            insere(u("IteLote"), {{"cdProduto", 100}, {"nrLote", u("L9")}, {"nrqtd", c.outraEntrada}, {"dslancamento", u("E2")},
                                  {"dsstatus", u("C")}, {"cdpessoa", Fornecedor}});
        mensagens().limpa();
        ASSERT_EQ(cancelaLancamento(db(), pedido(Grupo::Entradas, 0, u("E1"), Fornecedor)), Desfecho::Cancelado)
            << c.nome << mensagens().textos().join(u("\n")).toStdString();
        EXPECT_DOUBLE_EQ(real(u("SELECT COALESCE(SUM(nrqtd), 0) FROM IteLote WHERE cdpessoa = -1")), c.poolDepois) << c.nome;
        EXPECT_DOUBLE_EQ(TDAOLote::quantidadeTotal(db(), 100, u("L9")), c.saldoDepois) << c.nome;
        EXPECT_FALSE(existe(u("SELECT 1 FROM IteLote WHERE dslancamento = 'E1'"))) << c.nome;
        // A supplier's entry is deleted and its stock taken out again (mode 2 by default).
        EXPECT_FALSE(existe(u("SELECT 1 FROM Lancto WHERE dsLancamento = 'E1'"))) << c.nome;
        zv::db::executa(db(), u("UPDATE Produto SET nrQtdReal = 10, nrQtdContab = 10"));
    }
    // The pool row the last case created carries the batch's own description.
    EXPECT_EQ(valor(u("SELECT dsLote FROM IteLote WHERE cdpessoa = -1 AND nrLote = 'L9'")).toString(), u("LOTE NOVE"));
    // One pool row per product and batch.
    EXPECT_ANY_THROW(zv::db::executa(
        db(), u("INSERT INTO IteLote (cdProduto, nrLote, nrqtd, dslancamento, dsstatus, cdpessoa) VALUES (100, 'L9', 1, '', '', -1)")));
}

// A receipt's batch rows carry no description: cancelling a receipt whose goods were sold keeps the
// description the batch registry gave the batch's pool row (its only row left afterwards).
TEST_F(CancelamentoTeste, CancelarEntradaDeLoteVendidoGuardaADescricaoDoLote)
{
    EstadoLogin().habilitaLoteValidade = true;
    lancamento(u("E1"), Fornecedor, u("C"), Dia, {{100, 10, 2}});
    zv::db::executa(db(), u("UPDATE IteLcto SET nrLote = 'L9'"));
    insere(u("IteLote"), {{"cdProduto", 100}, {"nrLote", u("L9")}, {"dsLote", u("")}, {"Validade", QDate(2027, 1, 1)},
                          {"nrqtd", 10.0}, {"dslancamento", u("E1")}, {"dsstatus", u("C")}, {"cdpessoa", Fornecedor}});
    insere(u("IteLote"), {{"cdProduto", 100}, {"nrLote", u("L9")}, {"dsLote", u("LOTE DE NATAL")}, {"nrqtd", -7.0},
                          {"dslancamento", u("")}, {"dsstatus", u("")}, {"cdpessoa", -1}});
    ASSERT_EQ(cancelaLancamento(db(), pedido(Grupo::Entradas, 0, u("E1"), Fornecedor)), Desfecho::Cancelado)
        << mensagens().textos().join(u("\n")).toStdString();
    EXPECT_EQ(valor(u("SELECT dsLote FROM IteLote WHERE nrLote = 'L9'")).toString(), u("LOTE DE NATAL"));
    EXPECT_DOUBLE_EQ(real(u("SELECT SUM(nrqtd) FROM IteLote WHERE nrLote = 'L9'")), 0.0);
}

// The six documents of their own: each found by its number (and person where it has one), deleted
// with its event row in one transaction.
TEST_F(CancelamentoTeste, DocumentosProprios)
{
    insere(u("Orcamento"), {{"nrOrcamento", 40}, {"cdCliente", Cliente}});
    insere(u("MemoOrcamento"), {{"nrOrcamento", 40}, {"dsMemo", u("nota")}});
    insere(u("Orcamento"), {{"nrOrcamento", 41}, {"cdCliente", Cliente}, {"nrObjeto", 3}});
    insere(u("Contrato"), {{"nrContrato", 5}, {"cdCliente", Cliente}});
    insere(u("DadosEnvelope"), {{"nrEnvelope", u("88")}});
    insere(u("Envelope"), {{"nrEnvelope", u("88")}, {"dsStatus", u("F")}});
    for (const char* k : {"9", "8"}) {
        lancamento(u("88"), Cliente, u(k), Dia, {});
        caixa(u("88"), Cliente, u(k), 5.0);
    }
    insere(u("Ativacao"), {{"dsLancamento", u("555")}, {"cdPessoa", OutroCliente}});

    // A pre-sale typed with another customer is not found and stays.
    EXPECT_EQ(ExcluiPreVenda(db(), pedido(Grupo::Saidas, 9, u("40"), OutroCliente)), Desfecho::NaoEncontrado);
    EXPECT_EQ(mensagens().ultimo(), u("Pré-Venda não encontrada!"));

    struct Caso {
        Desfecho (*operacao)(const QSqlDatabase&, const PedidoCancelamento&);
        const char* numero;
        const char* sucesso;
        const char* removido;
    };
    const Caso casos[] = {
        {ExcluiPreVenda, "40", "Pré-Venda excluída com sucesso!", "SELECT 1 FROM MemoOrcamento WHERE nrOrcamento = 40"},
        {ExcluiOrdemServico, "41", "Ordem de Serviço excluída com sucesso!", "SELECT 1 FROM Orcamento WHERE nrOrcamento = 41"},
        {ExcluiContratoLocacao, "5", "Contrato de locação excluído com sucesso!", "SELECT 1 FROM Contrato"},
        {CancelaEnvelope, "88", "Envelope cancelado com sucesso!", "SELECT 1 FROM Lancto WHERE dsStatus = '9'"},
        {CancelaCreditoRevelacao, "88", "Crédito de revelação cancelado com sucesso!", "SELECT 1 FROM Caixa WHERE dsStatus = '8'"},
        {CancelaAtivacao, "555", "Ativação cancelada com sucesso!", "SELECT 1 FROM Ativacao"},
    };
    for (const Caso& c : casos) {
        EXPECT_EQ(c.operacao(db(), pedido(Grupo::Saidas, 0, u(c.numero), Cliente)), Desfecho::Cancelado) << c.numero;
        EXPECT_EQ(mensagens().ultimo(), u(c.sucesso));
        EXPECT_FALSE(existe(u(c.removido))) << c.removido;
    }
    EXPECT_EQ(valor(u("SELECT dsStatus FROM Envelope")).toString(), u("E"));
    EXPECT_EQ(numero(u("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '9'")), 6);
}

// A pre-sale or a service order deleted from the cancellation screen takes its lines and notes with
// it: none stays to name a number that is gone (nor to hold its products as used).
TEST_F(CancelamentoTeste, PreVendaEOrdemDeServicoLevamSuasLinhas)
{
    insere(u("Orcamento"), {{"nrOrcamento", 40}, {"cdCliente", Cliente}});
    insere(u("Orcamento"), {{"nrOrcamento", 41}, {"cdCliente", Cliente}, {"nrObjeto", 3}});
    for (int nr : {40, 41}) {
        insere(u("MemoOrcamento"), {{"nrOrcamento", nr}, {"dsMemo", u("nota")}});
        for (int item : {1, 2})
            insere(u("IteOrcamento"), {{"nrOrcamento", nr}, {"cdIteLcto", item}, {"cdProduto", 100 + item}});
    }
    insere(u("IteOrcamento"), {{"nrOrcamento", 42}, {"cdIteLcto", 1}, {"cdProduto", 101}});
    EXPECT_EQ(ExcluiPreVenda(db(), pedido(Grupo::Saidas, 9, u("40"), Cliente)), Desfecho::Cancelado);
    EXPECT_EQ(ExcluiOrdemServico(db(), pedido(Grupo::Entradas, 7, u("41"), Cliente)), Desfecho::Cancelado);
    EXPECT_EQ(numero(u("SELECT COUNT(*) FROM IteOrcamento WHERE nrOrcamento IN (40, 41)")), 0);
    EXPECT_EQ(numero(u("SELECT COUNT(*) FROM MemoOrcamento")), 0);
    EXPECT_EQ(numero(u("SELECT COUNT(*) FROM IteOrcamento WHERE nrOrcamento = 42")), 1);
}

// The service order's event row belongs to its transaction: when it cannot be written nothing is
// deleted and the failure is told, never a failure after a deletion that happened.
TEST_F(CancelamentoTeste, OrdemDeServicoSemEventoNaoExclui)
{
    insere(u("Orcamento"), {{"nrOrcamento", 41}, {"cdCliente", Cliente}, {"nrObjeto", 3}});
    recusa(u("LogEventos"), u("INSERT"));
    EXPECT_EQ(ExcluiOrdemServico(db(), pedido(Grupo::Entradas, 7, u("41"), Cliente)), Desfecho::Falhou);
    EXPECT_EQ(mensagens().ultimo(), u("Você não pode excluir esta Ordem de Serviço!"));
    EXPECT_TRUE(existe(u("SELECT 1 FROM Orcamento WHERE nrOrcamento = 41")));
}

// Remittance files of a cancelled service invoice's slips: listed, asked, deleted; a slip number
// that would leave the folder names no file.
TEST_F(CancelamentoTeste, ArquivosDeRemessa)
{
    const QString pastaRemessa = QDir(pasta()).filePath(u("Remessa"));
    QDir().mkpath(pastaRemessa);
    for (const char* n : {"0001", "0002"}) {
        QFile f(QDir(pastaRemessa).filePath(u(n) + u(".txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    QFile fora(QDir(pasta()).filePath(u("segredo.txt")));
    ASSERT_TRUE(fora.open(QIODevice::WriteOnly));
    fora.close();

    ExcluiArquivoDeRemessaDosBoletos({u("0009")}, pastaRemessa);
    EXPECT_TRUE(mensagens().textos().isEmpty()); // no file, no question

    mensagens().responde({false});
    ExcluiArquivoDeRemessaDosBoletos({u("0001")}, pastaRemessa);
    EXPECT_TRUE(QFile::exists(QDir(pastaRemessa).filePath(u("0001.txt"))));

    mensagens().responde({true});
    ExcluiArquivoDeRemessaDosBoletos({u("0001"), u("0001"), u("../segredo"), u("0002")}, pastaRemessa);
    EXPECT_TRUE(mensagens().textos().last() == u("Arquivo(s) excluído(s) com sucesso!"));
    EXPECT_TRUE(mensagens().textos().at(mensagens().textos().size() - 2).startsWith(u("Existe(m) 3 arquivo(s)")));
    EXPECT_FALSE(QFile::exists(QDir(pastaRemessa).filePath(u("0001.txt"))));
    EXPECT_FALSE(QFile::exists(QDir(pastaRemessa).filePath(u("0002.txt"))));
    EXPECT_TRUE(fora.exists());
}

// A document of its own that is not found under the number and person given leaves the number and
// the person cleared for the next try, as its deletion does.
TEST_F(CancelamentoTeste, TelaDocumentoProprioNaoEncontradoLimpa)
{
    insere(u("Orcamento"), {{"nrOrcamento", 41}, {"cdCliente", Cliente}, {"nrObjeto", 3}});
    TFrmCancelamento tela;
    tela.findChild<QRadioButton*>(u("RgEntradasItem7"))->click();
    auto* numero = tela.findChild<QLineEdit*>(u("EdtLancto"));
    auto* combo = tela.findChild<QComboBox*>(u("CbxPessoa"));
    numero->setText(u("41"));
    tela.EdtLanctoExit();
    const int outro = combo->findData(OutroCliente);
    ASSERT_GE(outro, 0);
    combo->setCurrentIndex(outro);
    Q_EMIT combo->activated(outro);
    tela.findChild<QLineEdit*>(u("EdtJustificativa"))->setText(u("Ordem aberta em duplicidade"));
    mensagens().responde({true});
    tela.BtnConfirmarClick();
    EXPECT_EQ(mensagens().ultimo(), u("Ordem de Serviço não encontrada!"));
    EXPECT_TRUE(existe(u("SELECT 1 FROM Orcamento WHERE nrOrcamento = 41")));
    EXPECT_TRUE(numero->text().isEmpty());
    EXPECT_EQ(combo->currentIndex(), -1);
    EXPECT_TRUE(tela.findChild<QLineEdit*>(u("CbxCdPessoa"))->text().isEmpty());
}

// The look-up shows the document's own person and value, also when the person list does not hold
// that person; Confirm then cancels under that person.
TEST_F(CancelamentoTeste, TelaConsultaUsaAPessoaDoDocumento)
{
    pessoa(60, "REVENDA SESSENTA", "X"); // a role the list leaves out
    lancamento(u("000400"), 60, u("H"), Dia, {{100, 1, 10}}, {{u("vlValor"), 1234.5}});
    lancamento(u("000400"), Cliente, u("J"), Dia, {});
    TFrmCancelamento tela;
    tela.findChild<QRadioButton*>(u("RgSaidasItem2"))->click();
    auto* numero = tela.findChild<QLineEdit*>(u("EdtLancto"));
    numero->setText(u("000400"));
    tela.EdtLanctoExit();
    EXPECT_EQ(tela.findChild<QLineEdit*>(u("CbxCdPessoa"))->text(), u("60"));
    EXPECT_EQ(tela.findChild<QComboBox*>(u("CbxPessoa"))->currentText(), u("REVENDA SESSENTA | 60"));
    EXPECT_EQ(tela.findChild<QLabel*>(u("LblValor"))->text(), u("1.234,50"));
    zv::teste::foto(&tela, u("cancelamento.png"));

    tela.findChild<QLineEdit*>(u("EdtJustificativa"))->setText(u("Saída lançada em duplicidade"));
    mensagens().responde({true});
    tela.BtnConfirmarClick();
    EXPECT_EQ(mensagens().ultimo(), u("Lançamento excluído com sucesso!")) << mensagens().textos().join(u("\n")).toStdString();
    EXPECT_EQ(valor(u("SELECT dsCancelado FROM Lancto WHERE dsLancamento = '000400' AND cdPessoa = 60")).toString(), u("S"));
    EXPECT_EQ(valor(u("SELECT dsEvento FROM LogEventos")).toString(), u("Cancelamento de outras saídas 60 Saída lançada em duplicidade"));
    EXPECT_DOUBLE_EQ(real(u("SELECT vlValor FROM LogEventos")), 1234.5);
    EXPECT_TRUE(numero->text().isEmpty());
}

// A store-issued purchase entry keeps its row, marked; its purchase order gets the arrivals back
// and opens again; its freight bill goes with its cash rows; its items and its paid instalment stay,
// the open one goes (nothing of a cancelled purchase is owed).
TEST_F(CancelamentoTeste, EntradaDaLojaMarcadaComPedidoDeCompraReaberto)
{
    insere(u("PedidoCompra"), {{"nrLancto", 31}, {"dsFlag", u("S")}});
    insere(u("ItePedComp"), {{"nrLancto", 31}, {"cdProduto", 100}, {"nrQtdChegada", 6.0}});
    lancamento(u("E5"), Fornecedor, u("C"), Dia, {{100, 4, 2}}, {{u("nrPedidoCompra"), 31}, {u("dsEmitente"), u("P")}});
    parcela(u("E5"), Fornecedor, u("C"), u("1"), 8.0, 0.0);
    parcela(u("E5"), Fornecedor, u("C"), u("2"), 8.0, 8.0, {{u("dtPagamento"), Dia}});
    caixa(u("E5"), Fornecedor, u("C"), 8.0, {}, u("Dinheiro"), u("Compra"), u("D"));
    lancamento(u("F9"), 30, u("A"), Dia, {}, {{u("dsLancamento_1"), u("E5")}, {u("cdMedico"), Fornecedor}});
    caixa(u("F9"), 30, u("A"), 1.0);
    auto p = pedido(Grupo::Entradas, 0, u("E5"), Fornecedor);
    p.propria = true;
    ASSERT_EQ(cancelaLancamento(db(), p), Desfecho::Cancelado) << mensagens().textos().join(u("\n")).toStdString();
    EXPECT_TRUE(mensagens().textos().contains(
        u("Os lançamentos complementares(Conhecimento de Frete e/ou ICMS Substituto) F9 |  serão excluídos juntos com a nota fiscal!")));
    EXPECT_EQ(valor(u("SELECT dsCancelado FROM Lancto WHERE dsLancamento = 'E5'")).toString(), u("S"));
    EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdChegada FROM ItePedComp WHERE nrLancto = 31")), 2.0);
    EXPECT_EQ(valor(u("SELECT dsFlag FROM PedidoCompra WHERE nrLancto = 31")).toString(), u("N"));
    EXPECT_FALSE(existe(u("SELECT 1 FROM Lancto WHERE dsLancamento = 'F9'")));
    EXPECT_FALSE(existe(u("SELECT 1 FROM Caixa WHERE dsLancamento IN ('F9', 'E5')")));
    EXPECT_EQ(valor(u("SELECT dsDocumento FROM Parcela WHERE dsLancamento = 'E5'")).toString(), u("2"));
    EXPECT_EQ(valor(u("SELECT COUNT(*) FROM Parcela WHERE dsLancamento = 'E5'")).toInt(), 1);
    EXPECT_TRUE(existe(u("SELECT 1 FROM IteLcto WHERE dsLancamento = 'E5'")));
    EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 100")), 6.0);
    EXPECT_EQ(valor(u("SELECT dsEvento FROM LogEventos WHERE cdOpcao = '9'")).toString(),
              u("Exclusão de compra (entrada) 20 Cliente desistiu da compra"));
}

// Confirm by kind: the sales invoice only gets its notice, no kind asks for one, and a question
// answered No changes nothing.
TEST_F(CancelamentoTeste, ConfirmaPorTipo)
{
    insere(u("Orcamento"), {{"nrOrcamento", 40}, {"cdCliente", Cliente}});
    lancamento(u("000500"), Cliente, u("H"), Dia, {{100, 1, 10}});
    struct Caso {
        Grupo grupo;
        int item;
        const char* numero;
        const char* mensagem;
        bool pergunta;
    };
    const Caso casos[] = {
        {Grupo::Saidas, 0, "000500", MsgAvisoNotaVenda, false},
        {Grupo::Nenhum, -1, "000500", "Você deve selecionar o tipo do lançamento a ser cancelado!", false},
        {Grupo::Saidas, 9, "40", "Confirma a exclusão desta pré-venda?", true},
        {Grupo::Saidas, 2, "000500", "Confirma a exclusão deste lançamento?", true},
    };
    for (const Caso& c : casos) {
        mensagens().limpa();
        if (c.pergunta)
            mensagens().responde({false});
        EXPECT_EQ(confirmaCancelamento(db(), pedido(c.grupo, c.item, u(c.numero), Cliente)), Desfecho::Desistiu) << c.mensagem;
        EXPECT_EQ(mensagens().ultimo(), u(c.mensagem));
    }
    EXPECT_TRUE(existe(u("SELECT 1 FROM Orcamento WHERE nrOrcamento = 40")));
    EXPECT_TRUE(valor(u("SELECT dsCancelado FROM Lancto WHERE dsLancamento = '000500'")).isNull());
    EXPECT_DOUBLE_EQ(real(u("SELECT nrQtdReal FROM Produto WHERE cdProduto = 100")), 10.0);

    // The last price marking, under the cancellation screen's own right (no right of the re-marking
    // screen asked): the count restored is told, and nothing restored is no success.
    const auto original = cancelaUltimaRemarcacao();
    EstadoLogin().limpaPermissoes();
    for (const auto& [restaurados, esperado] : std::vector<std::pair<int, const char*>>{
             {-1, "Não há remarcação de preços para cancelar."},
             {0, "Nenhum produto da última remarcação foi restaurado: os preços foram alterados depois dela."},
             {1, "Sucesso! 1 produto restaurado."},
             {3, "Sucesso! 3 produtos restaurados."}}) {
        int chamadas = 0;
        cancelaUltimaRemarcacao() = [&, n = restaurados] { ++chamadas; return n; };
        mensagens().responde({true});
        EXPECT_EQ(confirmaCancelamentoRemarcacao(), restaurados > 0);
        EXPECT_EQ(chamadas, 1);
        EXPECT_EQ(mensagens().ultimo(), u(esperado));
    }
    cancelaUltimaRemarcacao() = original;
}

// An order on an invoice shows the warning and keeps no person, so Confirm finds no launch.
TEST_F(CancelamentoTeste, TelaPedidoVinculadoANotaFicaSemPessoa)
{
    lancamento(u("000600"), Cliente, u("F"), Dia, {}, {{u("dsLancamento_1"), u("NF77")}});
    TFrmCancelamento tela;
    tela.findChild<QRadioButton*>(u("RgSaidasItem1"))->click();
    tela.findChild<QLineEdit*>(u("EdtLancto"))->setText(u("000600"));
    tela.EdtLanctoExit();
    EXPECT_EQ(mensagens().ultimo(),
              u("Este pedido está vinculado a Nota Fiscal de nº (s) NF77 |  Para cancelar o mesmo você deverá cancelar primeiro a nota fiscal!"));
    EXPECT_TRUE(tela.findChild<QLineEdit*>(u("CbxCdPessoa"))->text().isEmpty());
    tela.findChild<QLineEdit*>(u("EdtJustificativa"))->setText(u("Pedido lançado em duplicidade"));
    tela.BtnConfirmarClick();
    EXPECT_EQ(mensagens().ultimo(), u("Lançamento não encontrado ou já está cancelado!!!"));
    EXPECT_TRUE(valor(u("SELECT dsCancelado FROM Lancto WHERE dsLancamento = '000600'")).isNull());
}

// A number looked up after another shows only its own document: when it is left unresolved (two
// launches of one number, the date not given) the person and value of the one before are gone, so
// Confirm cancels nothing instead of that person's launch of the new number.
TEST_F(CancelamentoTeste, TelaNovoNumeroNaoHerdaAPessoaDoAnterior)
{
    lancamento(u("000700"), Cliente, u("H"), Dia, {}, {{u("vlValor"), 1234.5}});
    lancamento(u("000701"), Cliente, u("H"), Dia, {}, {{u("vlValor"), 10.0}});
    lancamento(u("000701"), OutroCliente, u("H"), Dia.addDays(1), {}, {{u("vlValor"), 20.0}});
    TFrmCancelamento tela;
    tela.ChamaInputBox = [](const QString&, const QString&) { return QString(); };
    tela.findChild<QRadioButton*>(u("RgSaidasItem2"))->click();
    auto* numero = tela.findChild<QLineEdit*>(u("EdtLancto"));
    numero->setText(u("000700"));
    tela.EdtLanctoExit();
    ASSERT_EQ(tela.findChild<QLineEdit*>(u("CbxCdPessoa"))->text(), QString::number(Cliente));
    numero->setText(u("000701"));
    tela.EdtLanctoExit();
    EXPECT_TRUE(tela.findChild<QLineEdit*>(u("CbxCdPessoa"))->text().isEmpty());
    EXPECT_EQ(tela.findChild<QLabel*>(u("LblValor"))->text(), u("0,00"));
    tela.findChild<QLineEdit*>(u("EdtJustificativa"))->setText(u("Saída lançada em duplicidade"));
    mensagens().responde({true});
    tela.BtnConfirmarClick();
    EXPECT_EQ(mensagens().ultimo(), u("Lançamento não encontrado ou já está cancelado!!!"));
    EXPECT_FALSE(existe(u("SELECT 1 FROM Lancto WHERE dsCancelado = 'S'")));
}

// The upgrade step merges the pool rows older versions repeated into one per product and batch
// (quantities summed, the document rows untouched) and keeps them single from then on.
TEST_F(CancelamentoTeste, PassoDoLoteUneLinhasLivresRepetidas)
{
    zv::db::executa(db(), u("DROP INDEX ux_IteLote_livre"));
    const auto linha = [&](const char* lote, double qtd, const char* lancamento, int pessoa) {
        insere(u("IteLote"), {{"cdProduto", 100}, {"nrLote", u(lote)}, {"nrqtd", qtd}, {"dslancamento", u(lancamento)},
                              {"dsstatus", QString::fromLatin1(*lancamento ? "C" : "")}, {"cdpessoa", pessoa}});
    };
    linha("L1", 3, "", -1);
    linha("L1", 4, "", -1);
    linha("L1", 10, "E1", Fornecedor);
    linha("L2", 5, "", -1);
    for (const zv::db::PassoAtualizacao& passo : zv::db::passosRegistrados())
        if (passo.id.contains(u("IteLote")))
            passo.corpo(db());
    EXPECT_EQ(numero(u("SELECT COUNT(*) FROM IteLote WHERE cdpessoa = -1 AND nrLote = 'L1'")), 1);
    EXPECT_DOUBLE_EQ(real(u("SELECT nrqtd FROM IteLote WHERE cdpessoa = -1 AND nrLote = 'L1'")), 7.0);
    EXPECT_DOUBLE_EQ(real(u("SELECT nrqtd FROM IteLote WHERE cdpessoa = -1 AND nrLote = 'L2'")), 5.0);
    EXPECT_DOUBLE_EQ(TDAOLote::quantidadeTotal(db(), 100, u("L1")), 17.0);
    EXPECT_ANY_THROW(zv::db::executa(
        db(), u("INSERT INTO IteLote (cdProduto, nrLote, nrqtd, dslancamento, dsstatus, cdpessoa) VALUES (100, 'L2', 1, '', '', -1)")));
}

// A service invoice accepted at the authority: its slips' remittance files are offered for deletion
// only once the database step has committed; a failed step leaves them, unasked.
TEST_F(CancelamentoComNfeTeste, RemessasDaNotaDeServicoSoDepoisDoCommit)
{
    auto nfse = std::make_shared<zv::nfe::NfseCancelRoteiro::Roteiro>();
    zv::nfe::defineFabricaNfseCancel([r = nfse] { return std::make_unique<zv::nfe::NfseCancelRoteiro>(r); });
    nfse->resposta = {5000, {}, {}, "<cancelada/>"};
    lancamento(u("12345"), Cliente, u("H"), Dia, {}, {{u("nrCHvAcesso"), u("NFSE9876")}, {u("dsEmitente"), u("P")}});
    parcela(u("12345"), Cliente, u("H"), u("1"), 10.0, 0.0, {{u("dsBoleto"), u("0001")}});
    const QString remessa = QDir(pasta()).filePath(u("../Boletos/Remessa/0001.txt"));
    QDir().mkpath(QFileInfo(remessa).path());
    QFile f(remessa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.close();

    recusa(u("Parcela"), u("DELETE"));
    EXPECT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 2, u("12345"), Cliente), opcoes), Desfecho::Falhou);
    EXPECT_FALSE(mensagens().textos().join(u("\n")).contains(u("arquivo(s) de remessa")));
    EXPECT_TRUE(QFile::exists(remessa));

    liberaParcelas();
    mensagens().limpa();
    mensagens().responde({true});
    EXPECT_EQ(cancelaLancamento(db(), pedido(Grupo::Saidas, 2, u("12345"), Cliente), opcoes), Desfecho::Cancelado);
    EXPECT_FALSE(QFile::exists(remessa));
    EXPECT_EQ(mensagens().ultimo(), u("Arquivo(s) excluído(s) com sucesso!"));
    zv::nfe::defineFabricaNfseCancel({});
}

// The groups shown follow the rights: deleting goods entries (21 "E") and the screen's own tag (23).
TEST_F(CancelamentoTeste, TelaGruposPorDireito)
{
    struct Caso {
        bool excluiEntradas, tagPropria;
        bool entradas, saidas, outros;
    };
    const Caso casos[] = {{true, true, true, true, true}, {true, false, true, false, false}, {false, true, false, true, true}};
    for (const Caso& c : casos) {
        EstadoLogin().Permissoes = {};
        if (c.excluiEntradas)
            EstadoLogin().Permissoes[0] = {u("21"), {}, {}, u("X"), {}, {}, {}};
        if (c.tagPropria)
            EstadoLogin().Permissoes[1] = {u("23"), u("X"), {}, {}, {}, {}, {}};
        TFrmCancelamento tela;
        tela.show();
        EXPECT_EQ(tela.findChild<QWidget*>(u("RgEntradas"))->isVisible(), c.entradas);
        EXPECT_EQ(tela.findChild<QWidget*>(u("RgSaidas"))->isVisible(), c.saidas);
        EXPECT_EQ(tela.findChild<QWidget*>(u("RGOutros"))->isVisible(), c.outros);
        if (c.entradas && c.saidas)
            zv::teste::foto(&tela, u("cancelamento_completa.png"));
    }
}
