/*
 * Maps each item of the cancellation screen to the launch letters and texts it works with, and
 * runs a cancellation to one of four outcomes. The captions and the switch in tipoLancamento share
 * the same item indexes, so they must change together. At confirmation, executaCancelamento runs
 * the caller's steps in a transaction; a step reports a lost claim through exigeReclamado, whose
 * exception is turned into a message and an outcome here.
 */
#include "aftersale/cancelamento/TiposCancelamento.h"

#include "frame/data/FuncoesArquivo.h"
#include "platform/core/Erro.h"
#include "platform/db/Consulta.h"
#include "platform/db/Transacao.h"
#include "platform/ui/Mensagens.h"

namespace zv::posvenda {

// The position in the list is the item number that tipoLancamento switches on: "Garantia" is the
// eleventh caption and so case 10. Inserting a caption in the middle would shift every later kind
// to the wrong letter.
const QStringList& itensEntradas()
{
    static const QStringList itens{QStringLiteral("Nota Fiscal de Compra"), QStringLiteral("Pedido"),
                                   QStringLiteral("Devolução de Clientes"), QStringLiteral("Outras Entradas"),
                                   QStringLiteral("Transferências"),       QStringLiteral("Simples Remessa"),
                                   QStringLiteral("Bonificação / Brinde"), QStringLiteral("Ordem de Serviço"),
                                   QStringLiteral("Contrato de Locação"),  QStringLiteral("Envelopes"),
                                   QStringLiteral("Garantia")};
    return itens;
}

const QStringList& itensSaidas()
{
    static const QStringList itens{QStringLiteral("Nota F. de Venda"), QStringLiteral("Pedido"),
                                   QStringLiteral("Outras Saídas / Sucata"), QStringLiteral("Conserto"),
                                   QStringLiteral("Demonstração"), QStringLiteral("Devolução para Fornecedores"),
                                   QStringLiteral("Garantia"), QStringLiteral("Transferência"),
                                   QStringLiteral("Simples Remessa"), QStringLiteral("Pré-Venda"),
                                   QStringLiteral("Crédito Revelação"), QStringLiteral("Ativação"),
                                   QStringLiteral("Nota de Complemento"), QStringLiteral("Doações")};
    return itens;
}

const QStringList& itensOutros()
{
    static const QStringList itens{QStringLiteral("Recebimento de Contas"), QStringLiteral("Pagamento de Contas"),
                                   QStringLiteral("Abertura de Caixa"), QStringLiteral("Suprimento de Caixa"),
                                   QStringLiteral("Sangria de Caixa DINHEIRO"), QStringLiteral("Sangria de Caixa CHEQUE"),
                                   QStringLiteral("Lançamento no Cofre"), QStringLiteral("Fabricação de Produtos")};
    return itens;
}

// Items 7 to 9 of both the entries and the outputs give nullopt, as does the whole third group,
// and so does -1, when nothing is chosen.
std::optional<TipoLancamento> tipoLancamento(Grupo grupo, int item)
{
    // The letters come as one comma-separated text, so "P,Y" becomes the list P, Y. Leaving out
    // `lote` gives an empty letraLote, which is how the outputs end up with no batch rows to take
    // back.
    const auto tipo = [](const char* letra, const char* evento, const char* lote = "") {
        TipoLancamento t;
        t.letras = QString::fromLatin1(letra).split(QLatin1Char(','));
        t.evento = QString::fromUtf8(evento);
        t.letraLote = QString::fromLatin1(lote);
        return t;
    };
    if (grupo == Grupo::Entradas) {
        switch (item) {
        case 0: return tipo("C", "Exclusão de compra (entrada) ", "C");
        case 1: return tipo("D", "Exclusão de compra (entrada) ", "D");
        case 2: {
            auto t = tipo("G", "Exclusão de entrada devolução ", "G");
            t.semVinculo = true;
            return t;
        }
        // Two letters are looked up, but the batch rows are kept under "P" alone.
        case 3: {
            auto t = tipo("P,Y", "Exclusão de entrada (outras entradas) ", "P");
            t.exigeChave = true;
            return t;
        }
        case 4: return tipo("O", "Exclusão de entrada transferência ", "O");
        case 5: return tipo("1", "Exclusão de entrada simples remessa ", "1");
        case 6: return tipo("2", "Exclusão de entrada bonificação ", "2");
        case 10: return tipo("Q", "Exclusão de entrada garantia ", "Q");
        default: return std::nullopt;
        }
    }
    if (grupo == Grupo::Saidas) {
        switch (item) {
        // An empty event text means that no event row is written for this kind; cases 12 and 13 do
        // the same.
        case 0: return tipo("E,X", "");
        case 1: return tipo("F", "Cancelamento de venda ");
        case 2: return tipo("H", "Cancelamento de outras saídas ");
        case 3: return tipo("I", "Cancelamento de saída conserto ");
        case 4: return tipo("J", "Cancelamento de saída demonstração ");
        case 5: return tipo("M", "Cancelamento de saída devolução p fornecedor ");
        case 6: {
            auto t = tipo("K", "Cancelamento de saída doação ");
            t.semVinculo = true;
            return t;
        }
        case 7: return tipo("L", "Cancelamento de saída impoilizado ");
        case 8: return tipo("3", "Cancelamento de saída simples remessa ");
        case 12: return tipo("Y", "");
        case 13: return tipo("R", "");
        default: return std::nullopt;
        }
    }
    return std::nullopt;
}

// The extern declaration in the header gives this constant external linkage; a namespace-level
// const is otherwise private to its source file.
const char* const MsgJaCancelado = "Lançamento não encontrado ou já está cancelado.";

namespace {

// A type of its own, visible only here, lets executaCancelamento tell a lost claim from any other
// error. Callers can raise it only through exigeReclamado.
struct Reclamacao : zv::Erro {
    Reclamacao()
        : zv::Erro(QString::fromUtf8(MsgJaCancelado))
    {}
};

} // namespace

// Call it right after the claim, before any other write, with the number of rows that changed. A
// negative count is refused like 0.
void exigeReclamado(int linhas)
{
    if (linhas <= 0)
        throw Reclamacao();
}

Desfecho executaCancelamento(const QSqlDatabase& db, const std::function<void()>& corpo,
                             const std::function<QString(const QString& mensagem)>& erro, const QString& sucesso)
{
    // `corpo` may run more than once, so it must not rely on anything a failed attempt left in its
    // captured variables. The messages are shown after comRetentativa has returned or thrown, so
    // no dialog waits inside it. The two specific handlers stand ahead of the std::exception one
    // because the first match wins.
    try {
        zv::db::comRetentativa(db, corpo);
    } catch (const Reclamacao& e) {
        zv::mensagens().informa(e.mensagem());
        return Desfecho::NaoEncontrado;
    } catch (const RecusaCancelamento& e) {
        zv::mensagens().avisa(e.mensagem());
        return Desfecho::Desistiu;
    } catch (const std::exception& e) {
        RegistraErro(QStringLiteral("TFrmCancelamento.BtnConfirmarClick"), zv::detalheDe(e));
        // A lost connection is told as it turned out, never under the refusal's headline.
        zv::mensagens().erro(zv::db::perdeuAConexao(e) ? zv::mensagemDe(e) : erro(zv::mensagemDe(e)));
        return Desfecho::Falhou;
    }
    zv::mensagens().informa(sucesso);
    return Desfecho::Cancelado;
}

} // namespace zv::posvenda
