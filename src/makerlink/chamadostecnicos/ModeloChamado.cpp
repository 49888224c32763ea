/*
 * Holds the rules by which a service call is inserted, changed, settled or deleted, without
 * touching a widget. A register first enters a state through one of the inicia methods, and salva
 * then branches on that state: checks, one transaction with its event-log entry, then the message.
 * For a change or a settle, carregou must have stored the call beforehand, because the write is
 * given the stored copies as well as the new values. A stopped check keeps the state so that the
 * user can correct and save again, while a commit or a failure in salva returns it to Padrao.
 */
#include "makerlink/chamadostecnicos/ModeloChamado.h"

#include "frame/data/FuncoesArquivo.h"
#include "frame/data/LogEventos.h"
#include "frame/session/EstadoLogin.h"
#include "frame/session/Permissoes.h"
#include "platform/core/Erro.h"
#include "platform/db/CopiaRegistro.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

namespace zv::chamadostecnicos {

namespace {

const QString TagChamados = QStringLiteral("823");

// One row of a letter table: the stored letter and the caption shown for it.
struct Letra {
    const char* letra;
    const char* legenda;
};
// Holds the kinds of both registers together. Which of them a new call may use is decided by the
// variant's tipos, not by this table.
constexpr Letra Tipos[] = {{"C", "Corretiva"}, {"P", "Preventiva"}, {"G", "Garantia"}, {"R", "Remoto"}};
constexpr Letra Status[] = {{"A", "Aberto"}, {"F", "Fechado"}, {"C", "Cancelado"}};

// Taking the array by reference lets N be deduced, so tables of different lengths share one
// search.
template <std::size_t N>
QString legendaDe(const Letra (&tabela)[N], const QString& letra)
{
    for (const Letra& l : tabela)
        if (letra == QLatin1String(l.letra))
            return QString::fromUtf8(l.legenda);
    // An unknown letter gives an empty caption.
    return {};
}

// The reverse search trims the caption but stays case-sensitive: " Fechado " gives "F", "fechado"
// gives an empty string.
template <std::size_t N>
QString letraDe(const Letra (&tabela)[N], const QString& legenda)
{
    for (const Letra& l : tabela)
        if (legenda.trimmed() == QString::fromUtf8(l.legenda))
            return QString::fromLatin1(l.letra);
    return {};
}

// The event-log entry of a call, written in the save's own transaction so that both or neither stay.
void registraEvento(const QSqlDatabase& db, const QString& evento, int cdChamado)
{
    // The caller's db is passed on so that the entry goes through the connection its transaction
    // was opened on.
    LogEventos::registra(evento, QString::number(cdChamado), QString(), zv::Currency(), EstadoLogin().codigoUsuario(),
                         QStringLiteral("1"), QString(), db);
}

} // namespace

// The values are positional and follow the field order of VarianteChamado: false is
// comEncerramento, true is perguntaImprimir. The last text is worded as a question because salva
// asks it.
VarianteChamado variantePadrao()
{
    return {QStringLiteral("TFrmCdChamados"), QStringLiteral("CPG"), false, true,
            QStringLiteral("Alteração Ok!  Deseja imprimir este chamado?")};
}

// Here perguntaImprimir is false, so the last text is shown as plain information.
VarianteChamado varianteEmail()
{
    return {QStringLiteral("TFrmCdChamadosBramvista"), QStringLiteral("CPR"), true, false,
            QStringLiteral("Registro Alterado com sucesso!")};
}

QString legendaTipo(const QString& letra) { return legendaDe(Tipos, letra); }
QString letraTipo(const QString& legenda) { return letraDe(Tipos, legenda); }
QString legendaStatus(const QString& letra) { return legendaDe(Status, letra); }
QString letraStatus(const QString& legenda) { return letraDe(Status, legenda); }

// Whatever is not 'C' reads as "Venda", a null QChar included, so an unset letter sent through
// here and back through letraSaida comes out as 'V'.
QString legendaSaida(QChar letra)
{
    return letra == QLatin1Char('C') ? QStringLiteral("Consumo") : QStringLiteral("Venda");
}

// The caption must match exactly; unlike letraDe nothing is trimmed. Other text gives a null
// QChar.
QChar letraSaida(const QString& legenda)
{
    if (legenda == QLatin1String("Consumo"))
        return QLatin1Char('C');
    if (legenda == QLatin1String("Venda"))
        return QLatin1Char('V');
    return {};
}

ModeloChamado::ModeloChamado(VarianteChamado variante) : m_variante(std::move(variante)) {}

// The state changes only on the answer "S", so after a denial the register goes on in the state it
// had.
bool ModeloChamado::iniciaNovo()
{
    if (VerificaPermissao(TagChamados, QStringLiteral("N")) != QLatin1String("S"))
        return false;
    m_estado = EstadoChamado::Novo;
    return true;
}

bool ModeloChamado::iniciaAlteracao()
{
    if (VerificaPermissao(TagChamados, QStringLiteral("A")) != QLatin1String("S"))
        return false;
    m_estado = EstadoChamado::Alterar;
    return true;
}

// Takes the status letter, not its caption. The refusals return before the state is assigned, so a
// refused call leaves the register as it was.
bool ModeloChamado::iniciaBaixa(const QString& dsStatus)
{
    if (dsStatus == QLatin1String("F")) {
        zv::mensagens().informa(QStringLiteral("Este chamado já está fechado"));
        return false;
    }
    if (dsStatus == QLatin1String("C")) {
        zv::mensagens().informa(QStringLiteral("Este chamado já está cancelado"));
        return false;
    }
    m_estado = EstadoChamado::Baixa;
    return true;
}

bool ModeloChamado::podeExcluir()
{
    return VerificaPermissao(TagChamados, QStringLiteral("E")) == QLatin1String("S");
}

bool ModeloChamado::podeImprimir()
{
    return VerificaPermissao(TagChamados, QStringLiteral("I")) == QLatin1String("S");
}

// The date, time and customer are those of the call already booked; only the technician's name
// comes from the caller.
QString ModeloChamado::mensagemConflito(const TConflitoChamado& c, const QString& nmTecnico)
{
    return QStringLiteral("Já existe um chamado para este horário e data... \n\nTécnico:  ") + nmTecnico +
           QStringLiteral("\nData:  ") + c.dtData.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("  Hora:  ") +
           c.hrmarcada + QStringLiteral("\nCliente:  ") + c.nmCliente;
}

// Both copies are replaced together, as copia demands both. A save does not refresh them: they
// describe the call as it was before, until this runs again.
void ModeloChamado::carregou(const TLinhaChamado& lido, const TLinhaChamado& mostrado)
{
    m_lido = lido;
    m_mostrado = mostrado;
}

// Compares the number so that a save is never measured against another call: with call 15 loaded,
// asking for 16 throws. The reference points into the member and holds until the next carregou.
const TLinhaChamado& ModeloChamado::copia(int cdChamado, bool mostrada) const
{
    if (!m_lido || !m_mostrado || m_lido->cdChamado != cdChamado)
        throw zv::Erro(QStringLiteral("O chamado %1 não foi carregado nesta tela.").arg(cdChamado));
    return mostrada ? *m_mostrado : *m_lido;
}

// Shared ending of the failed saves in salva. It returns a fresh Resultado, so cdChamado is 0
// there, and since the state is now Padrao a retry must enter a state again.
Resultado ModeloChamado::falha(const QString& metodo, const QString& aviso, const std::exception& erro)
{
    RegistraErro(m_variante.classe + QLatin1Char('.') + metodo, zv::detalheDe(erro));
    zv::mensagens().mostra(zv::Mensagens::Tipo::Aviso, aviso, QStringLiteral("Atenção"));
    m_estado = EstadoChamado::Padrao;
    Resultado r;
    r.desfecho = Resultado::Falhou;
    return r;
}

Resultado ModeloChamado::salva(const TLinhaChamado& c, const QString& nmTecnico, const QSqlDatabase& db)
{
    Resultado r;
    r.cdChamado = c.cdChamado;
    switch (m_estado) {
    case EstadoChamado::Padrao:
        // With no state entered nothing is written, and the answer is Parado.
        return r;
    case EstadoChamado::Novo: {
        // The size is tested first because contains looks for a substring: "CP" lies within "CPG"
        // and an empty text lies within any, yet neither is one kind.
        if (c.dsTipo.size() != 1 || !m_variante.tipos.contains(c.dsTipo) || c.cdPessoa <= 0 || c.cdPessoa_1 <= 0 || c.dsContato.trimmed().isEmpty()) {
            zv::mensagens().informa(QStringLiteral("Você não preencheu os campos obrigatórios!"));
            return r;
        }
        try {
            TDAOChamado::verificaValores(c);
        } catch (const zv::Erro& e) {
            zv::mensagens().informa(e.mensagem());
            return r;
        }
        // Read before the transaction opens, so a clash leaves nothing to undo.
        if (const auto conflito = TDAOChamado::conflito(db, c.cdPessoa_1, c.dtData, c.hrmarcada)) {
            zv::mensagens().informa(mensagemConflito(*conflito, nmTecnico));
            return r;
        }
        try {
            zv::db::Transacao t(db);
            TLinhaChamado novo = c;
            // A new call is stored as open whatever status the register passed in.
            novo.dsStatus = QStringLiteral("A");
            if (!m_variante.comEncerramento)
                novo.hrEncerramento.reset();
            // The event entry needs the number that the insert returns, so the order of these two
            // calls is fixed.
            r.cdChamado = TDAOChamado::insere(t, novo);
            registraEvento(db, QStringLiteral("Inclusão de Chamado."), r.cdChamado);
            // Reached only when both the call and its entry were written; an exception from either
            // skips it and ends in falha.
            t.confirma();
        } catch (const std::exception& e) {
            return falha(QStringLiteral("BtnMdSalvarClick"), QStringLiteral("Inclusão Cancelada"), e);
        }
        // Reset before the message box, so the finished insert is no longer the current state
        // while the user answers.
        m_estado = EstadoChamado::Padrao;
        r.desfecho = Resultado::Gravado;
        if (m_variante.perguntaImprimir)
            r.imprimir = zv::mensagens().pergunta(QStringLiteral("Inclusão Ok!  Deseja imprimir este chamado?"));
        else
            zv::mensagens().informa(QStringLiteral("Inclusão Ok!"));
        return r;
    }
    case EstadoChamado::Baixa: {
        // Only these fields are handed to the settle. Edits to the customer, the kind or the
        // appointment are not passed on.
        TBaixaChamado b;
        b.cdChamado = c.cdChamado;
        b.dsCausa = c.dsCausa;
        b.solucao = c.solucao;
        b.dtChegada = c.dtChegada;
        b.hrChegada = c.hrChegada;
        b.dtSaida = c.dtSaida;
        b.hrSaida = c.hrSaida;
        b.hrEncerramento = m_variante.comEncerramento ? c.hrEncerramento : std::nullopt;
        b.itens = c.itens;
        try {
            TDAOChamado::verificaItens(b.itens);
        } catch (const zv::Erro& e) {
            zv::mensagens().informa(e.mensagem());
            return r;
        }
        try {
            zv::db::Transacao t(db);
            // The copy as read goes first and the copy as shown second; the flag of copia chooses
            // between them.
            TDAOChamado::baixa(t, copia(c.cdChamado, false), copia(c.cdChamado, true), b);
            registraEvento(db, QStringLiteral("Baixa de Chamado."), c.cdChamado);
            t.confirma();
        } catch (const zv::db::CopiaVencida&) {
            // A stale copy goes on to the caller instead of becoming a Falhou result. The state is
            // reset here because the throw skips the assignment below.
            m_estado = EstadoChamado::Padrao;
            throw;
        } catch (const std::exception& e) {
            // The suffixes _2 and _3 tell the settle and the change apart from the insert in the
            // error log.
            return falha(QStringLiteral("BtnMdSalvarClick_2"), QStringLiteral("Chamado não pode ser dado baixa!"), e);
        }
        m_estado = EstadoChamado::Padrao;
        r.desfecho = Resultado::Gravado;
        zv::mensagens().informa(QStringLiteral("Baixa Ok!"));
        return r;
    }
    case EstadoChamado::Alterar: {
        // A change keeps a customer and a technician of the lists: one typed over and not chosen
        // again would leave the call on nobody.
        if (c.cdPessoa <= 0 || c.cdPessoa_1 <= 0) {
            zv::mensagens().informa(QStringLiteral("Você não preencheu os campos obrigatórios!"));
            return r;
        }
        TLinhaChamado a = c;
        if (!m_variante.comEncerramento)
            a.hrEncerramento.reset();
        try {
            // Checks the trimmed copy, so a closing time this variant does not keep cannot stop
            // the save.
            TDAOChamado::verificaValores(a);
        } catch (const zv::Erro& e) {
            zv::mensagens().informa(e.mensagem());
            return r;
        }
        try {
            zv::db::Transacao t(db);
            TDAOChamado::altera(t, copia(c.cdChamado, false), copia(c.cdChamado, true), a);
            registraEvento(db, QStringLiteral("Alteração de Chamado."), c.cdChamado);
            t.confirma();
        } catch (const zv::db::CopiaVencida&) {
            m_estado = EstadoChamado::Padrao;
            throw;
        } catch (const std::exception& e) {
            return falha(QStringLiteral("BtnMdSalvarClick_3"), QStringLiteral("Este chamado não pode ser alterado!"), e);
        }
        m_estado = EstadoChamado::Padrao;
        r.desfecho = Resultado::Gravado;
        // The same text serves as question or as notice, depending on the variant.
        if (m_variante.perguntaImprimir)
            r.imprimir = zv::mensagens().pergunta(m_variante.alteracaoOk);
        else
            zv::mensagens().informa(m_variante.alteracaoOk);
        return r;
    }
    }
    // Each state above returns or throws, so this serves only a value outside the enumeration.
    return r;
}

// Works in any state and needs no loaded copy, only the number. Declining the question returns
// Parado.
Resultado ModeloChamado::exclui(int cdChamado, const QSqlDatabase& db)
{
    Resultado r;
    r.cdChamado = cdChamado;
    if (!zv::mensagens().perguntaPadrao(QStringLiteral("Confirma a exclusão deste Chamado?"), zv::Mensagens::Botao::Nao))
        return r;
    bool existia = true;
    try {
        zv::db::Transacao t(db);
        // Zero deleted rows means the call was already gone; then no event is logged, as this
        // station deleted nothing.
        existia = TDAOChamado::exclui(t, cdChamado) > 0;
        if (existia)
            registraEvento(db, QStringLiteral("Exclusão de Chamado."), cdChamado);
        t.confirma();
    } catch (const std::exception& e) {
        // Does not go through falha: the state and the call's number are kept, and the box is a
        // different one.
        RegistraErro(m_variante.classe + QStringLiteral(".BtnMdExcluirClick"), zv::detalheDe(e));
        zv::mensagens().avisa(QStringLiteral("Não é possível excluir este chamado!"));
        r.desfecho = Resultado::Falhou;
        return r;
    }
    m_estado = EstadoChamado::Padrao;
    // Either way the list is read again: a call another station deleted shows gone.
    r.desfecho = Resultado::Gravado;
    if (existia)
        zv::mensagens().informa(QStringLiteral("Chamado excluído com sucesso!"));
    else
        zv::mensagens().avisa(zv::db::mensagemCopiaExcluida(TDAOChamado::registro(cdChamado)));
    return r;
}

} // namespace zv::chamadostecnicos
