#include "cash/cofre/ConsultasCofre.h"
#include "NomeadosTeste.h"
#include "TextoTeste.h"
#include "cash/cofre/DAOMovCaixa.h"
#include "cash/cofre/FechamentoDiario.h"
#include "cash/cofre/OperacoesCofre.h"
#include "domain/caixa/DAOSuprimentoSangria.h"
#include "frame/data/FuncoesArquivo.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Pastas.h"
#include "platform/db/Conexao.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/db/Transacao.h"
#include "platform/text/Win1252.h"
#include "TesteBanco.h"

#include <QFile>
#include <QMutex>
#include <QThread>
#include <memory>
#include <gtest/gtest.h>

using namespace zv::caixa;
using zv::Currency;
using zv::teste::insere;
using zv::teste::moeda;
using zv::teste::u;

namespace {

constexpr int Usuario = 7;
constexpr int OperadorA = 21;
constexpr int OperadorB = 22;
const QDate Dia(2026, 3, 16);

// Outputs that record what a save printed, or fail when told to.
struct SaidasGravadas : TSaidasCofre {
    QStringList *slips, *relatorios;
    bool falha = false;
    SaidasGravadas(QStringList* s, QStringList* r, bool f) : slips(s), relatorios(r), falha(f) {}
    void imprimeBalcao(const QString& texto) override
    {
        if (falha)
            throw zv::Erro(u("Impressora desligada"));
        *slips << texto;
    }
    void visualizaMotivo(const PedidoSuprimento& p, QWidget*) override
    {
        if (falha)
            throw zv::Erro(u("Sem visualização"));
        *relatorios << TextoOpcao(p.tipo) + u("|") + p.motivo;
    }
};

class Cofre : public zv::teste::TesteBanco {
protected:
    void SetUp() override
    {
        TesteBanco::SetUp();
        EstadoLogin().cdUsuario = QString::number(Usuario);
        EstadoLogin().TurnoAtual = u("1");
        for (auto [codigo, nome] : {std::pair{Usuario, "GERENTE"}, std::pair{OperadorA, "OPERADOR A"}, std::pair{OperadorB, "OPERADOR B"}})
            insere(db(), u("Pessoa"), {{u("cdPessoa"), codigo}, {u("nmPessoa"), u(nome)}, {u("Ser"), u("U")}, {u("DsAtivo"), u("S")}});
        TSaidasCofre::troca(std::make_unique<SaidasGravadas>(&slips, &relatorios, false));
        zv::teste::poeCentrosDaLoja(db());
    }
    void TearDown() override
    {
        TSaidasCofre::troca(nullptr);
        TesteBanco::TearDown();
    }
    // A till row; dsFlag "F" for the till's own rows, null for the back office's.
    void caixa(int operador, const char* categoria, const char* extenso, const char* dc, const char* valor,
               const QVariant& flag = u("F"), const QDate& dia = Dia)
    {
        insere(db(), u("Caixa"), {{u("dsLancamento"), u("000100")}, {u("cdPessoa"), operador}, {u("dsStatus"), u("E")},
                                  {u("cdPessoa_1"), operador}, {u("dtData"), dia}, {u("vlValor"), moeda(valor).paraVariant()},
                                  {u("dsDeb_Cred"), u(dc)}, {u("dsExtenso"), u(extenso)}, {u("dsCaixa"), u(categoria)},
                                  {u("dsFlag"), flag}});
    }
    void cofre(const QDate& dia, const char* hist, const char* valor, const char* flag, const char* tipo)
    {
        TDAOMovCaixa::Linha l{Usuario, dia, u(hist), moeda(valor), u(flag), u(tipo)};
        zv::db::Transacao t(db());
        TDAOMovCaixa::insere(db(), l);
        t.confirma();
    }
    PedidoSuprimento pedido(TipoSuprimento tipo, const char* valor, const char* motivo = "")
    {
        PedidoSuprimento p;
        p.tipo = tipo;
        p.cdOperador = OperadorA;
        p.nmOperador = u("OPERADOR A");
        p.valorTexto = u(valor);
        p.valor = moeda(valor);
        p.data = Dia;
        p.motivo = u(motivo);
        return p;
    }
    int conta(const QString& sql) { return zv::db::escalar(db(), sql).toInt(); }
    QStringList linha(const QString& sql)
    {
        zv::db::Consulta q(db(), sql);
        q.executa();
        QStringList r;
        if (q.proxima())
            for (int i = 0; i < q.registro().count(); ++i)
                r << q.valor(i).toString();
        return r;
    }
    QStringList slips, relatorios;
};

// The operators a supply or withdrawal may name: the active users by name and the administrator,
// who logs in without a person row and sells on the first day, under his login name; an inactive
// user and a login of a registered person are not offered again.
TEST_F(Cofre, OperadoresOferecidosIncluemOAdministrador)
{
    insere(db(), u("Pessoa"), {{u("cdPessoa"), 30}, {u("nmPessoa"), u("ANTIGO")}, {u("Ser"), u("U")}, {u("DsAtivo"), u("N")}});
    insere(db(), u("Senha"), {{u("cdPessoa"), 0}, {u("dsNome"), u("ADM")}});
    insere(db(), u("Senha"), {{u("cdPessoa"), OperadorA}, {u("dsNome"), u("OPA")}});
    QStringList r;
    for (const ItemCodigo& i : OperadoresAtivos(db()))
        r << QStringLiteral("%1 %2").arg(i.codigo).arg(i.nome);
    EXPECT_EQ(r, (QStringList{u("0 ADM"), u("7 GERENTE"), u("21 OPERADOR A"), u("22 OPERADOR B")}));
}

// The back office withdraws 200,00 in cash from operator A, whose till sold 400,00, answers Yes to
// the printer question, and closes the day: for A and for "<Todos>" the till carries 400,00 and the
// back office -200,00, and 195,00 handed in is a shortage of 5,00.
TEST_F(Cofre, SangriaDoOperadorEFechamentoDoDia)
{
    caixa(OperadorA, "Venda de Produtos", "Dinheiro", "C", "400,00");
    const QString script = zv::pastas::arquivo(u("imprime.sh"));
    {
        QFile f(script);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(QStringLiteral("#!/bin/sh\ncp \"$1\" \"%1\"\n").arg(zv::pastas::arquivo(u("recebido.txt"))).toUtf8());
        f.close();
        f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        GravaIniQuillon(u("IMPRESSORA"), u("ComandoTexto"), u("\"") + script + u("\""));
    }
    TSaidasCofre::troca(nullptr); // the program's own outputs: the counter printer's command

    const PedidoSuprimento p = pedido(TipoSuprimento::SangriaDinheiro, "200,00", "Troco excedente");
    const ResultadoSuprimento r = GravaSuprimentoSangria(db(), p);
    EXPECT_EQ(SaidaAposGravacao(p, zv::Mensagens::Botao::Sim, nullptr), QString());

    EXPECT_EQ(linha(u("SELECT COUNT(*), MIN(dsLancamento), MIN(cdPessoa), MIN(dsStatus), MIN(cdTipo), MIN(dsUf), "
                      "MIN(nrParcelas), MIN(dsObs) FROM Lancto")),
              (QStringList{u("1"), r.dsLancamento, u("7"), u("N"), u("13"), u("SE"), u("1"), u("Dinheiro: Troco excedente")}));
    EXPECT_EQ(linha(u("SELECT cdPessoa, cdPessoa_1, dsStatus, dsDeb_Cred, dsExtenso, dsCaixa, cdTurno, "
                      "CASE WHEN dsFlag IS NULL THEN 'nulo' ELSE dsFlag END FROM Caixa WHERE dsLancamento = '") + r.dsLancamento + u("'")),
              (QStringList{u("7"), u("21"), u("N"), u("D"), u("Dinheiro"), u("Sangria"), u("1"), u("nulo")}));
    EXPECT_EQ(linha(u("SELECT COUNT(*), MIN(dsHistorico), MIN(dsTipo), MIN(dsFlag), MIN(cdPessoa) FROM MovCaixa")),
              (QStringList{u("1"), u("Sangria Zivavideze"), u("C"), u("Dinheiro"), u("7")}));
    EXPECT_EQ(linha(u("SELECT COUNT(*), MIN(dsEvento), MIN(cdOpcao), MIN(cdUsuario) FROM LogEventos")),
              (QStringList{u("1"), u("Sangria Zivavideze R$ 200,00"), u("8"), u("7")}));

    QFile recebido(zv::pastas::arquivo(u("recebido.txt")));
    ASSERT_TRUE(recebido.open(QIODevice::ReadOnly));
    const QString slip = zv::win1252::decodifica(recebido.readAll());
    EXPECT_TRUE(slip.contains(u("Sangria Zivavideze"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(u("OPERADOR A"))) << slip.toStdString();
    EXPECT_TRUE(slip.contains(u("Troco excedente"))) << slip.toStdString();

    for (std::optional<int> operador : {std::optional<int>(OperadorA), std::optional<int>()}) {
        const ImportacaoFechamento f = ImportaFechamento(db(), Dia, operador);
        EXPECT_EQ(f.ecf.movimentoDinheiro, moeda("400,00"));
        EXPECT_EQ(f.ecf.saldoDinheiro(), moeda("400,00"));
        EXPECT_EQ(f.retaguarda.sangriaDinheiro, moeda("200,00"));
        EXPECT_EQ(f.retaguarda.saldoDinheiro(), moeda("-200,00"));
        const ConferenciaFechamento c = Confere(f.esperadoDinheiro(), f.esperadoCheque(), moeda("195,00"), Currency());
        EXPECT_EQ(TextoVeredito(c.dinheiro), u("FALTA DE"));
        EXPECT_EQ(c.diferencaDinheiro.formata(), u("5,00"));
        EXPECT_EQ(TextoVeredito(c.cheque), u("Confere"));
    }
}

TEST_F(Cofre, CadaOpcaoGravaSuasLinhas)
{
    struct Caso {
        TipoSuprimento tipo;
        const char *obs, *dc, *extenso, *categoria, *historico, *flag, *tipoCofre, *evento;
    };
    const Caso casos[] = {
        {TipoSuprimento::Suprimento, "Dinheiro: ", "C", "Dinheiro", "Suprimento", "Suprimento Zivavideze", "Dinheiro", "D",
         "Suprimentto Zivavideze R$ 40,00"},
        {TipoSuprimento::SangriaDinheiro, "Dinheiro: ", "D", "Dinheiro", "Sangria", "Sangria Zivavideze", "Dinheiro", "C",
         "Sangria Zivavideze R$ 40,00"},
        {TipoSuprimento::SangriaCheque, "Cheque: ", "D", "Cheque", "Sangria", "Sangria Zivavideze", "Cheque", "C",
         "Sangria Zivavideze Cheque 40,00"},
    };
    for (const Caso& c : casos) {
        const ResultadoSuprimento r = GravaSuprimentoSangria(db(), pedido(c.tipo, "40,00"));
        const QString chave = u("'") + r.dsLancamento + u("'");
        EXPECT_EQ(linha(u("SELECT dsObs FROM Lancto WHERE dsLancamento = ") + chave), QStringList{u(c.obs)});
        EXPECT_EQ(linha(u("SELECT dsDeb_Cred, dsExtenso, dsCaixa FROM Caixa WHERE dsLancamento = ") + chave),
                  (QStringList{u(c.dc), u(c.extenso), u(c.categoria)}));
        EXPECT_EQ(linha(u("SELECT dsHistorico, dsFlag, dsTipo FROM MovCaixa WHERE cdCodigo = ") + QString::number(r.cdMovCaixa)),
                  (QStringList{u(c.historico), u(c.flag), u(c.tipoCofre)}));
        EXPECT_EQ(linha(u("SELECT dsEvento FROM LogEventos ORDER BY cdSequencial DESC LIMIT 1")), QStringList{u(c.evento)});
    }
    // A back-office withdrawal of 40,00 lowers the back-office balance, a supply raises it.
    const ImportacaoFechamento f = ImportaFechamento(db(), Dia, {});
    EXPECT_EQ(f.retaguarda.aberturaDinheiro, moeda("40,00"));
    EXPECT_EQ(f.retaguarda.sangriaDinheiro, moeda("40,00"));
    EXPECT_EQ(f.retaguarda.sangriaCheque, moeda("40,00"));
    EXPECT_EQ(f.retaguarda.saldoDinheiro(), Currency());
}

// The operator's turn of the day goes on the till row; one who opened no till gets "1". The
// user's own turn is back in the login state afterwards.
TEST_F(Cofre, TurnoDoOperadorNaLinhaDoCaixa)
{
    insere(db(), u("AbreCupom"), {{u("cdPessoa"), OperadorA}, {u("dtCaixa"), Dia}, {u("cdTurno"), 3}});
    zv::db::Relogio::fixaServidor(QDateTime(Dia, QTime(15, 0)));
    GravaSuprimentoSangria(db(), pedido(TipoSuprimento::Suprimento, "10,00"));
    PedidoSuprimento b = pedido(TipoSuprimento::Suprimento, "10,00");
    b.cdOperador = OperadorB;
    GravaSuprimentoSangria(db(), b);
    EXPECT_EQ(linha(u("SELECT cdTurno FROM Caixa WHERE cdPessoa_1 = 21")), QStringList{u("3")});
    EXPECT_EQ(linha(u("SELECT cdTurno FROM Caixa WHERE cdPessoa_1 = 22")), QStringList{u("1")});
    EXPECT_EQ(EstadoLogin().TurnoAtual, u("1"));
}

// The number is the largest cdCaixa plus two, six digits at least; taken inside the transaction,
// under its lock (outside one it is refused).
TEST_F(Cofre, NumeroDoLancamento)
{
    EXPECT_THROW(TDAOSuprimentoSangria::proximoLancamento(db()), zv::Erro);
    {
        zv::db::Transacao t(db());
        EXPECT_EQ(TDAOSuprimentoSangria::proximoLancamento(db()), u("000001"));
    }
    insere(db(), u("Caixa"), {{u("cdCaixa"), 41}, {u("dsLancamento"), u("X")}, {u("vlValor"), 1}});
    zv::db::Transacao t(db());
    EXPECT_EQ(TDAOSuprimentoSangria::proximoLancamento(db()), u("000043"));
}

// Two workstations record withdrawals at the same moment, each on its own connection: the second
// waits for the first one's number, so every launch gets a number of its own.
TEST_F(Cofre, DuasEstacoesNaoTomamOMesmoNumero)
{
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    QStringList erros;
    QMutex mutex;
    auto estacao = [&](const QString& nome, int operador) {
        return QThread::create([&, nome, operador] {
            try {
                const QSqlDatabase c = zv::db::abre(nome, p);
                for (int i = 0; i < 3; ++i) {
                    zv::db::Transacao t(c);
                    const QString numero = TDAOSuprimentoSangria::proximoLancamento(c);
                    QThread::msleep(30); // the other station reads its number meanwhile
                    TDAOSuprimentoSangria::Movimento m;
                    m.tipo = TipoSuprimento::SangriaDinheiro;
                    m.cdUsuario = Usuario;
                    m.cdOperador = operador;
                    m.dtData = Dia;
                    m.dtEfetiva = QDateTime(Dia, QTime(12, 0));
                    m.vlValor = moeda("1,00");
                    TDAOSuprimentoSangria::insere(c, numero, m);
                    t.confirma();
                }
            } catch (const std::exception& x) {
                QMutexLocker l(&mutex);
                erros << zv::detalheDe(x);
            }
            zv::db::fecha(nome);
        });
    };
    std::unique_ptr<QThread> a(estacao(u("estacaoA"), OperadorA));
    std::unique_ptr<QThread> b(estacao(u("estacaoB"), OperadorB));
    a->start();
    b->start();
    a->wait();
    b->wait();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u("\n")).toStdString();
    EXPECT_EQ(conta(u("SELECT COUNT(DISTINCT dsLancamento) FROM Lancto")), 6);
    EXPECT_EQ(conta(u("SELECT COUNT(DISTINCT dsLancamento) FROM Caixa")), 6);
}

// A failing write keeps nothing of the operation and gives the user's turn back.
TEST_F(Cofre, FalhaNaGravacaoDesfazTudo)
{
    recusa(u("MovCaixa"), u("INSERT"));
    EstadoLogin().TurnoAtual = u("1");
    insere(db(), u("AbreCupom"), {{u("cdPessoa"), OperadorA}, {u("dtCaixa"), Dia}, {u("cdTurno"), 2}});
    zv::db::Relogio::fixaServidor(QDateTime(Dia, QTime(15, 0)));
    EXPECT_ANY_THROW(GravaSuprimentoSangria(db(), pedido(TipoSuprimento::SangriaDinheiro, "50,00")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Lancto")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM Caixa")), 0);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos")), 0);
    EXPECT_EQ(EstadoLogin().TurnoAtual, u("1"));
    EXPECT_ANY_THROW(GravaSuprimentoSangria(db(), pedido(TipoSuprimento::Suprimento, "0,00")));
}

// Supplies, withdrawals and safe entries of -50, 0 and 9·10¹⁴, a history longer than its column and
// a day that is not a date are refused before anything is written; the domain's store refuses the
// amounts too.
TEST_F(Cofre, ValoresHostisSaoRecusadosSemGravar)
{
    const Currency enorme = Currency::deInteiro(900000000000000);
    for (const Currency& valor : {moeda("-50,00"), Currency(), enorme}) {
        SCOPED_TRACE(valor.formata(2).toStdString());
        for (TipoSuprimento tipo : {TipoSuprimento::Suprimento, TipoSuprimento::SangriaDinheiro, TipoSuprimento::SangriaCheque}) {
            PedidoSuprimento p = pedido(tipo, "1,00");
            p.valor = valor;
            EXPECT_THROW(GravaSuprimentoSangria(db(), p), zv::Erro);
        }
        PedidoLancamentoCofre l;
        l.historico = u("DEPOSITO");
        l.valor = valor;
        l.data = Dia;
        EXPECT_THROW(GravaLancamentoCofre(db(), l), zv::Erro);
        TDAOSuprimentoSangria::Movimento m;
        m.cdUsuario = Usuario;
        m.cdOperador = OperadorA;
        m.dtData = Dia;
        m.vlValor = valor;
        zv::db::Transacao t(db());
        EXPECT_THROW(TDAOSuprimentoSangria::insere(db(), u("000001"), m), zv::Erro);
    }
    try {
        PedidoSuprimento p = pedido(TipoSuprimento::Suprimento, "1,00");
        p.valor = enorme;
        GravaSuprimentoSangria(db(), p);
    } catch (const zv::Erro& e) {
        EXPECT_TRUE(e.mensagem().contains(u("\"Valor\""))) << e.mensagem().toStdString();
    }
    PedidoLancamentoCofre longo;
    longo.historico = QString(31, QLatin1Char('X'));
    longo.valor = moeda("5,00");
    longo.data = Dia;
    EXPECT_THROW(GravaLancamentoCofre(db(), longo), zv::Erro);
    PedidoSuprimento semDia = pedido(TipoSuprimento::Suprimento, "5,00");
    semDia.data = QDate();
    EXPECT_THROW(GravaSuprimentoSangria(db(), semDia), zv::Erro);
    EXPECT_EQ(conta(u("SELECT (SELECT COUNT(*) FROM Lancto) + (SELECT COUNT(*) FROM Caixa) + (SELECT COUNT(*) FROM MovCaixa)"
                      " + (SELECT COUNT(*) FROM LogEventos) + (SELECT COUNT(*) FROM MovConta)")),
              0);
}

// After the commit: Yes prints the slip, No previews the report (even without a reason), Cancel
// nothing; a supply shows the report only with a reason. A failing print is reported, the rows stay.
TEST_F(Cofre, SaidaAposAGravacao)
{
    using B = zv::Mensagens::Botao;
    const PedidoSuprimento cheque = pedido(TipoSuprimento::SangriaCheque, "80,00", "Deposito");
    EXPECT_EQ(SaidaAposGravacao(cheque, B::Sim, nullptr), QString());
    ASSERT_EQ(slips.size(), 1);
    EXPECT_TRUE(slips[0].contains(u("Sangria Zivavideze Cheque"))) << slips[0].toStdString();
    EXPECT_EQ(SaidaAposGravacao(pedido(TipoSuprimento::SangriaDinheiro, "5,00"), B::Nao, nullptr), QString());
    EXPECT_EQ(SaidaAposGravacao(cheque, B::Cancelar, nullptr), QString());
    EXPECT_EQ(SaidaAposGravacao(pedido(TipoSuprimento::Suprimento, "5,00", "  "), B::Cancelar, nullptr), QString());
    EXPECT_EQ(SaidaAposGravacao(pedido(TipoSuprimento::Suprimento, "5,00", "Troco"), B::Cancelar, nullptr), QString());
    EXPECT_EQ(slips.size(), 1);
    EXPECT_EQ(relatorios, (QStringList{u("Sangria Zivavideze (R$)|"), u("Suprimento para Zivavideze (R$)|Troco")}));

    TSaidasCofre::troca(std::make_unique<SaidasGravadas>(&slips, &relatorios, true));
    const PedidoSuprimento p = pedido(TipoSuprimento::SangriaDinheiro, "30,00");
    GravaSuprimentoSangria(db(), p);
    EXPECT_TRUE(SaidaAposGravacao(p, B::Sim, nullptr).contains(u("Impressora desligada")));
    EXPECT_TRUE(SaidaAposGravacao(p, B::Nao, nullptr).contains(u("Sem visualização")));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovCaixa")), 1);
}

// A safe entry with an account moves the account the other way; its bank row names the new cash-book
// row by the key the insert answered and carries no receipt number.
TEST_F(Cofre, LancamentoNoCofreComConta)
{
    // A row with a larger key already in the book: reading the largest key back would name it.
    insere(db(), u("MovCaixa"), {{u("cdCodigo"), 900}, {u("dsHistorico"), u("ANTIGO")}, {u("vlValor"), 1}, {u("dsTipo"), u("C")}});
    PedidoLancamentoCofre p;
    p.credito = true;
    p.historico = u("retirada do banco");
    p.valor = moeda("100,00");
    p.data = Dia;
    p.nrConta = u("12345");
    zv::teste::poeConta(db(), p.nrConta);
    const qint64 codigo = GravaLancamentoCofre(db(), p);
    EXPECT_EQ(linha(u("SELECT dsHistorico, dsTipo, dsFlag FROM MovCaixa WHERE cdCodigo = ") + QString::number(codigo)),
              (QStringList{u("RETIRADA DO BANCO"), u("C"), u("Dinheiro")}));
    EXPECT_EQ(linha(u("SELECT nrConta, dstipo, COALESCE(dsCheque, ''), COALESCE(nrRecibo, ''), cdCodigo, dsHistorico FROM MovConta")),
              (QStringList{u("12345"), u("D"), QString(), QString(), QString::number(codigo), u("RETIRADA DO BANCO")}));
    EXPECT_EQ(linha(u("SELECT dsEvento, cdOpcao FROM LogEventos")),
              (QStringList{u("Lançamento Crédito em Dinheiro no caixa"), u("8")}));

    p.credito = false;
    p.cheque = true;
    p.nrConta.clear();
    GravaLancamentoCofre(db(), p);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovConta")), 1);
    EXPECT_EQ(linha(u("SELECT dsEvento FROM LogEventos ORDER BY cdSequencial DESC LIMIT 1")),
              QStringList{u("Lançamento Dédito em Cheque no caixa")});
}

TEST_F(Cofre, SaldosDoLivro)
{
    const QDate inicio = Dia, fim = Dia.addDays(2);
    TDAOMovCaixa::Saldos vazio = TDAOMovCaixa::saldos(db(), inicio, fim, TDAOMovCaixa::Filtro::Nenhum);
    EXPECT_EQ(vazio.atual.formata(), u("0,00"));
    EXPECT_FALSE(TDAOMovCaixa::lista(db(), inicio, fim, TDAOMovCaixa::Filtro::Nenhum).next());

    cofre(inicio, "A", "100,00", "Dinheiro", "C");
    cofre(inicio.addDays(-1), "B", "30,00", "Cheque", "D");
    cofre(inicio.addDays(1), "C", "20,00", "Dinheiro", "D");
    cofre(fim.addDays(1), "Depois", "500,00", "Dinheiro", "C");
    struct Caso {
        TDAOMovCaixa::Filtro filtro;
        const char *anterior, *atual, *dinheiro, *cheque;
        int linhas;
    };
    const Caso casos[] = {
        {TDAOMovCaixa::Filtro::Nenhum, "-30,00", "50,00", "80,00", "-30,00", 2},
        {TDAOMovCaixa::Filtro::Credito, "-30,00", "100,00", "100,00", "0,00", 1},
        {TDAOMovCaixa::Filtro::Debito, "-30,00", "20,00", "20,00", "0,00", 1},
    };
    for (const Caso& c : casos) {
        const TDAOMovCaixa::Saldos s = TDAOMovCaixa::saldos(db(), inicio, fim, c.filtro);
        EXPECT_EQ(s.anterior.formata(), u(c.anterior));
        EXPECT_EQ(s.atual.formata(), u(c.atual));
        EXPECT_EQ(s.dinheiro.formata(), u(c.dinheiro));
        EXPECT_EQ(s.cheque.formata(), u(c.cheque));
        QSqlQuery q = TDAOMovCaixa::lista(db(), inicio, fim, c.filtro);
        int n = 0;
        while (q.next())
            ++n;
        EXPECT_EQ(n, c.linhas);
    }
}

// The back office's own receipts and payments: cash payments are subtracted, cheque payments not.
// Till rows of other means, "Retiradas" and other days are left out.
TEST_F(Cofre, ImportacaoSomaPorGrupoEEspecie)
{
    const QVariant nulo;
    caixa(OperadorA, "Abertura", "Dinheiro", "C", "50,00");
    caixa(OperadorA, "Sangria", "Ch a Vista", "D", "15,00");
    caixa(OperadorA, "Venda de Produtos", "Ch a Prazo", "C", "70,00");
    caixa(OperadorA, "Venda de Produtos", "Cartão", "C", "999,00");
    caixa(OperadorA, "Sangria", "Retiradas", "D", "999,00");
    caixa(OperadorA, "Venda de Produtos", "Dinheiro", "C", "999,00", u("F"), Dia.addDays(1));
    caixa(OperadorB, "Recebimento de Contas", "Dinheiro", "C", "100,00", nulo);
    caixa(OperadorB, "Pagamento de Contas", "Dinheiro", "D", "30,00", nulo);
    caixa(OperadorB, "Pagamento de Contas", "Cheque", "D", "25,00", nulo);
    caixa(OperadorB, "Recebimento de Contas", "Ch a Vista", "C", "12,00", nulo);

    const ImportacaoFechamento todos = ImportaFechamento(db(), Dia, {});
    EXPECT_EQ(todos.ecf.aberturaDinheiro, moeda("50,00"));
    EXPECT_EQ(todos.ecf.sangriaCheque, moeda("15,00"));
    EXPECT_EQ(todos.ecf.movimentoCheque, moeda("70,00"));
    EXPECT_EQ(todos.ecf.saldoCheque(), moeda("55,00"));
    EXPECT_EQ(todos.ecf.movimentoDinheiro, Currency());
    EXPECT_EQ(todos.retaguarda.movimentoDinheiro, moeda("70,00"));
    EXPECT_EQ(todos.retaguarda.movimentoCheque, moeda("12,00"));

    const ImportacaoFechamento a = ImportaFechamento(db(), Dia, OperadorA);
    EXPECT_EQ(a.retaguarda.movimentoDinheiro, Currency());
    EXPECT_EQ(a.ecf.saldoDinheiro(), moeda("50,00"));
}

TEST_F(Cofre, Conferencia)
{
    struct Caso {
        const char *recebido, *veredito, *diferenca;
    };
    for (const Caso& c : {Caso{"250,00", "Confere", "0,00"}, Caso{"237,50", "FALTA DE", "12,50"}, Caso{"260,00", "SOBRA DE", "10,00"},
                          Caso{"249,99", "FALTA DE", "0,01"}}) {
        const ConferenciaFechamento r = Confere(moeda("250,00"), moeda("10,00"), moeda(c.recebido), moeda("10,00"));
        EXPECT_EQ(TextoVeredito(r.dinheiro), u(c.veredito)) << c.recebido;
        EXPECT_EQ(r.diferencaDinheiro.formata(), u(c.diferenca)) << c.recebido;
        EXPECT_EQ(r.cheque, Veredito::Confere);
    }
}

// Till +50,00 and back office -80,00 carry one cash row of 30,00 "D"; cheques that sum to zero
// carry none; carrying again replaces the day's rows.
TEST_F(Cofre, TransporteDeSaldos)
{
    caixa(OperadorA, "Abertura", "Dinheiro", "C", "50,00");
    caixa(OperadorA, "Sangria", "Ch a Vista", "D", "10,00");
    caixa(OperadorB, "Sangria", "Dinheiro", "D", "80,00", QVariant());
    caixa(OperadorB, "Suprimento", "Cheque", "C", "10,00", QVariant());
    cofre(Dia, "Saldo Transp.. Sangria ECF", "7,00", "Dinheiro", "C");
    cofre(Dia.addDays(-1), "Saldo Transp.. de Caixa", "9,00", "Dinheiro", "C");

    TEstadoFechamento estado;
    estado.mudaDia(Dia);
    for (int vez = 0; vez < 2; ++vez) {
        estado.importa(db());
        ASSERT_TRUE(estado.podeTransportar());
        estado.transporta(db());
    }
    EXPECT_EQ(linha(u("SELECT COUNT(*), MIN(dsHistorico), MIN(dsTipo), MIN(dsFlag), MIN(cdPessoa) FROM MovCaixa WHERE dtData = :D")
                        .replace(u(":D"), u("'") + Dia.toString(Qt::ISODate) + u("'"))),
              (QStringList{u("1"), u("Saldo Transp.. de Caixa"), u("D"), u("Dinheiro"), u("7")}));
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovCaixa")), 2); // the previous day's row stays
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM LogEventos WHERE cdOpcao = '8'")), 2);
}

// Till and back-office balances of 10,005 each show as 10,01 and 10,01: the safe gets 20,02, the sum of
// what the closing showed, for cash and cheques alike.
TEST_F(Cofre, TransporteEhASomaDosSaldosMostrados)
{
    ImportacaoFechamento imp;
    imp.dia = Dia;
    imp.ecf.aberturaDinheiro = zv::Currency::deTexto(u("10,005"));
    imp.retaguarda.aberturaDinheiro = zv::Currency::deTexto(u("10,005"));
    imp.ecf.aberturaCheque = zv::Currency::deTexto(u("0,005"));
    imp.retaguarda.aberturaCheque = zv::Currency::deTexto(u("0,005"));
    TransportaSaldos(db(), imp);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovCaixa WHERE dsFlag = 'Dinheiro' AND vlValor = 20.02")), 1);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovCaixa WHERE dsFlag = 'Cheque' AND vlValor = 0.02")), 1);
}

// Two workstations close the same day at once, each on its own connection, each holding its
// transaction open a moment after the carrying: the second waits for the first and replaces its
// rows, so the day keeps one cash row and one cheque row. A day that is not a date is refused.
TEST_F(Cofre, DuasEstacoesFechandoODiaDeixamUmTransporte)
{
    ImportacaoFechamento imp;
    imp.dia = Dia;
    imp.retaguarda.aberturaDinheiro = moeda("50,00");
    imp.retaguarda.aberturaCheque = moeda("10,00");
    const zv::db::ParametrosConexao p = zv::db::ParametrosConexao::deTexto(stringConexao());
    QStringList erros;
    QMutex mutex;
    auto estacao = [&](const QString& nome) {
        return QThread::create([&, nome] {
            try {
                const QSqlDatabase c = zv::db::abre(nome, p);
                zv::db::Transacao t(c);
                TransportaSaldos(c, imp);
                QThread::msleep(150); // the other station carries meanwhile
                t.confirma();
            } catch (const std::exception& x) {
                QMutexLocker l(&mutex);
                erros << zv::detalheDe(x);
            }
            zv::db::fecha(nome);
        });
    };
    std::unique_ptr<QThread> a(estacao(u("fechamentoA")));
    std::unique_ptr<QThread> b(estacao(u("fechamentoB")));
    a->start();
    b->start();
    a->wait();
    b->wait();
    EXPECT_TRUE(erros.isEmpty()) << erros.join(u("\n")).toStdString();
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovCaixa WHERE dsHistorico = 'Saldo Transp.. de Caixa'")), 2);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovCaixa WHERE dsFlag = 'Dinheiro' AND vlValor = 50")), 1);

    imp.dia = QDate();
    EXPECT_THROW(TransportaSaldos(db(), imp), zv::Erro);
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovCaixa WHERE dtData IS NULL")), 0);
}

// The carrying is offered only for an import of "<Todos>" of the day shown: a new day or an
// operator forgets the import, so the day's carried rows are never replaced by zeros.
TEST_F(Cofre, TransporteSoAposImportarTodosDoDia)
{
    caixa(OperadorA, "Abertura", "Dinheiro", "C", "50,00");
    TEstadoFechamento estado;
    estado.mudaDia(Dia);
    EXPECT_FALSE(estado.podeTransportar());
    estado.importa(db());
    estado.transporta(db());
    ASSERT_EQ(conta(u("SELECT COUNT(*) FROM MovCaixa")), 1);

    estado.mudaDia(Dia.addDays(1));
    estado.mudaDia(Dia);
    EXPECT_FALSE(estado.podeTransportar());
    EXPECT_THROW(estado.transporta(db()), zv::Erro);

    estado.mudaOperador(OperadorA);
    estado.importa(db());
    EXPECT_FALSE(estado.podeTransportar());
    try {
        estado.transporta(db());
        ADD_FAILURE();
    } catch (const zv::Erro& e) {
        EXPECT_EQ(e.mensagem(), MensagemSelecioneTodos());
    }
    EXPECT_EQ(conta(u("SELECT COUNT(*) FROM MovCaixa")), 1);
}

} // namespace
