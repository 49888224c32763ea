#include "cash/cofre/OperacoesCofre.h"

#include "cash/cofre/RelMotivo.h"
#include "domain/caixa/DAOMovConta.h"
#include "domain/loja/FuncoesLoja.h"
#include "frame/data/FuncoesBanco.h"
#include "frame/data/ImpressaoBalcao.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "platform/db/Relogio.h"
#include "platform/core/ConfereDocumento.h"
#include "platform/db/Transacao.h"

#include <QPointer>

namespace zv::caixa {

namespace {

int usuarioCofre() { return EstadoLogin().cdUsuario.trimmed().toInt(); }

QDate dataServidorCofre()
{
    return QDate::fromString(DataServidor(), QStringLiteral("dd/MM/yyyy"));
}

// Holds the operator's turn in the login state while a save runs and puts the user's own turn
// back at the end, whether the save succeeded or not.
class TurnoDoOperador {
public:
    explicit TurnoDoOperador(const QString& turno) { EstadoLogin().TurnoAtual = turno; }
    ~TurnoDoOperador()
    {
        try {
            EstadoLogin().TurnoAtual = TurnoAtualOperador(EstadoLogin().cdUsuario, dataServidorCofre());
        } catch (...) {
            // The user's turn is read again at the next operation that needs it.
        }
    }
    TurnoDoOperador(const TurnoDoOperador&) = delete;
    TurnoDoOperador& operator=(const TurnoDoOperador&) = delete;
};

std::unique_ptr<TSaidasCofre>& saidasCofre()
{
    static std::unique_ptr<TSaidasCofre> s = std::make_unique<TSaidasCofre>();
    return s;
}

} // namespace

QString MensagemValorInvalido() { return QStringLiteral("Não pode salvar com valor igual ou menor do que zero!"); }
QString MensagemMarqueOpcao() { return QStringLiteral("Marque um das tres opções"); }

QString TextoOpcao(TipoSuprimento tipo)
{
    switch (tipo) {
    case TipoSuprimento::Suprimento:
        return QStringLiteral("Suprimento para Zivavideze (R$)");
    case TipoSuprimento::SangriaDinheiro:
        return QStringLiteral("Sangria Zivavideze (R$)");
    case TipoSuprimento::SangriaCheque:
        return QStringLiteral("Sangria Zivavideze (Cheque)");
    }
    return {};
}

ResultadoSuprimento GravaSuprimentoSangria(const QSqlDatabase& db, const PedidoSuprimento& pedido)
{
    if (pedido.valor <= zv::Currency())
        throw zv::Erro(MensagemValorInvalido());
    zv::exigeDinheiro(pedido.valor, QStringLiteral("Valor"), zv::Sinal::Positivo);
    if (!pedido.data.isValid())
        throw zv::Erro(QStringLiteral("Informe uma data válida."));
    QString turno = TurnoAtualOperador(QString::number(pedido.cdOperador), dataServidorCofre());
    if (turno.isEmpty())
        turno = QStringLiteral("1");
    TurnoDoOperador guarda(turno);

    const int usuario = usuarioCofre();
    const bool suprimento = pedido.tipo == TipoSuprimento::Suprimento;
    ResultadoSuprimento r;
    zv::db::Transacao t(db);
    r.dsLancamento = TDAOSuprimentoSangria::proximoLancamento(db);
    TDAOSuprimentoSangria::Movimento m;
    m.tipo = pedido.tipo;
    m.cdUsuario = usuario;
    m.cdOperador = pedido.cdOperador;
    m.dtData = pedido.data;
    m.dtEfetiva = zv::db::Relogio::agoraServidor(db);
    m.vlValor = pedido.valor;
    m.motivo = pedido.motivo;
    m.cdTurno = turno.left(1).toInt() > 0 ? turno.left(1).toInt() : 1;
    TDAOSuprimentoSangria::insere(db, r.dsLancamento, m);

    TDAOMovCaixa::Linha linha;
    linha.cdPessoa = usuario;
    linha.dtData = pedido.data;
    linha.dsHistorico = suprimento ? QStringLiteral("Suprimento Zivavideze") : QStringLiteral("Sangria Zivavideze");
    linha.vlValor = pedido.valor;
    linha.dsFlag = pedido.tipo == TipoSuprimento::SangriaCheque ? QStringLiteral("Cheque") : QStringLiteral("Dinheiro");
    // A supply takes money out of the safe; a withdrawal brings it in.
    linha.dsTipo = suprimento ? QStringLiteral("D") : QStringLiteral("C");
    r.cdMovCaixa = TDAOMovCaixa::insere(db, linha);

    QString evento;
    switch (pedido.tipo) {
    case TipoSuprimento::Suprimento:
        evento = QStringLiteral("Suprimentto Zivavideze R$ ");
        break;
    case TipoSuprimento::SangriaDinheiro:
        evento = QStringLiteral("Sangria Zivavideze R$ ");
        break;
    case TipoSuprimento::SangriaCheque:
        evento = QStringLiteral("Sangria Zivavideze Cheque ");
        break;
    }
    const int registro = LogEventos::registra(evento + pedido.valorTexto, QString(), QString(), pedido.valor, usuario,
                                              QStringLiteral("8"), QString(), db);
    LogEventos::nomeiaDocumento(db, QStringLiteral("o lançamento ") + r.dsLancamento, registro);
    t.confirma();
    return r;
}

QString TextoSlipSangria(const PedidoSuprimento& pedido)
{
    const QString tipo = pedido.tipo == TipoSuprimento::SangriaCheque ? QStringLiteral("Sangria Zivavideze Cheque")
                                                                        : QStringLiteral("Sangria Zivavideze R$ ");
    return TextoSuprimentoSangria(tipo, NomePessoa(pedido.cdOperador), pedido.motivo, pedido.valorTexto,
                                  pedido.data.toString(QStringLiteral("dd/MM/yyyy")));
}

void TSaidasCofre::imprimeBalcao(const QString& texto) { ImprimeTextoBalcao({texto}); }

void TSaidasCofre::visualizaMotivo(const PedidoSuprimento& pedido, QWidget* pai)
{
    TFrmRelMotivo rel(pai);
    rel.FormCreate();
    rel.QRLblMotivo->texto = pedido.motivo;
    rel.QRLblOperador->texto = pedido.nmOperador;
    rel.QRLblTipo->texto = TextoOpcao(pedido.tipo);
    rel.QRLblValor->texto = pedido.valorTexto;
    rel.QRLblData->texto = pedido.data.toString(QStringLiteral("dd/MM/yyyy"));
    rel.Preview();
}

TSaidasCofre& TSaidasCofre::atual() { return *saidasCofre(); }

std::unique_ptr<TSaidasCofre> TSaidasCofre::troca(std::unique_ptr<TSaidasCofre> nova)
{
    std::unique_ptr<TSaidasCofre> anterior = std::move(saidasCofre());
    saidasCofre() = nova ? std::move(nova) : std::make_unique<TSaidasCofre>();
    return anterior;
}

QString PerguntaImpressora()
{
    return QStringLiteral("Clique Sim para imprimir em impressora Não Fiscal e Não para impressora comum.");
}

QString SaidaAposGravacao(const PedidoSuprimento& pedido, zv::Mensagens::Botao resposta, QWidget* pai)
{
    try {
        if (pedido.tipo == TipoSuprimento::Suprimento) {
            if (!pedido.motivo.trimmed().isEmpty())
                TSaidasCofre::atual().visualizaMotivo(pedido, pai);
        } else if (resposta == zv::Mensagens::Botao::Sim) {
            TSaidasCofre::atual().imprimeBalcao(TextoSlipSangria(pedido));
        } else if (resposta == zv::Mensagens::Botao::Nao) {
            TSaidasCofre::atual().visualizaMotivo(pedido, pai);
        }
    } catch (const zv::Erro& e) {
        return QStringLiteral("O lançamento foi gravado, mas a impressão falhou: ") + e.mensagem();
    } catch (const std::exception& e) {
        return QStringLiteral("O lançamento foi gravado, mas a impressão falhou: ") + QString::fromUtf8(e.what());
    }
    return {};
}

QString TextoEventoCofre(bool credito, bool cheque)
{
    if (credito)
        return cheque ? QStringLiteral("Lançamento Crédito em Cheque no caixa")
                      : QStringLiteral("Lançamento Crédito em Dinheiro no caixa");
    return cheque ? QStringLiteral("Lançamento Dédito em Cheque no caixa")
                  : QStringLiteral("Lançamento Débito em Dinheiro no caixa");
}

qint64 GravaLancamentoCofre(const QSqlDatabase& db, const PedidoLancamentoCofre& pedido)
{
    if (pedido.valor <= zv::Currency())
        throw zv::Erro(MensagemValorInvalido());
    zv::exigeDinheiro(pedido.valor, QStringLiteral("Valor"), zv::Sinal::Positivo);
    zv::exigeTexto(pedido.historico, QStringLiteral("Histórico"), 30);
    if (!pedido.data.isValid())
        throw zv::Erro(QStringLiteral("Informe uma data válida."));
    const int usuario = usuarioCofre();
    zv::db::Transacao t(db);
    TDAOMovCaixa::Linha linha;
    linha.cdPessoa = usuario;
    linha.dtData = pedido.data;
    linha.dsHistorico = pedido.historico.toUpper().left(30);
    linha.vlValor = pedido.valor;
    linha.dsFlag = pedido.cheque ? QStringLiteral("Cheque") : QStringLiteral("Dinheiro");
    linha.dsTipo = pedido.credito ? QStringLiteral("C") : QStringLiteral("D");
    const qint64 codigo = TDAOMovCaixa::insere(db, linha);
    if (!pedido.nrConta.isEmpty()) {
        TDAOMovConta::Movimento mov;
        mov.nrConta = pedido.nrConta;
        mov.dtdata = pedido.data;
        // Money into the safe comes out of the account, and the other way round.
        mov.dstipo = pedido.credito ? QStringLiteral("D") : QStringLiteral("C");
        mov.vlValor = pedido.valor;
        mov.dsHistorico = linha.dsHistorico;
        mov.cdCodigo = static_cast<int>(codigo);
        TDAOMovConta::insere(db, mov);
    }
    const int registro = LogEventos::registra(TextoEventoCofre(pedido.credito, pedido.cheque), QString(), QString(),
                                              pedido.valor, usuario, QStringLiteral("8"), QString(), db);
    LogEventos::nomeiaDocumento(db, QStringLiteral("o lançamento no cofre ") + QString::number(codigo), registro);
    t.confirma();
    return codigo;
}

} // namespace zv::caixa
