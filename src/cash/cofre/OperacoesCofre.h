#pragma once
#include "cash/cofre/DAOMovCaixa.h"
#include "domain/caixa/DAOSuprimentoSangria.h"
#include "platform/core/Currency.h"
#include "platform/ui/Mensagens.h"

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <memory>

class QWidget;

namespace zv::caixa {

// Back-office supply and withdrawal, and the entries made in the safe itself: the checks before
// the save, the one transaction of each save and what is printed after the commit.

using TipoSuprimento = TDAOSuprimentoSangria::Tipo;

// The warnings that stop a save before anything is written (the page stays in editing).
QString MensagemValorInvalido();   // "Não pode salvar com valor igual ou menor do que zero!"
QString MensagemMarqueOpcao();     // "Marque um das tres opções"

// The caption of an option of "Opções:", as the reason report prints it.
QString TextoOpcao(TipoSuprimento tipo);

struct PedidoSuprimento {
    TipoSuprimento tipo = TipoSuprimento::Suprimento;
    int cdOperador = 0;
    QString nmOperador;     // as chosen in "Operador de Caixa"
    QString valorTexto;     // the amount as typed ("200,00"): the event text and the slip carry it
    zv::Currency valor;     // the same amount
    QDate data;             // "Data"
    QString motivo;         // the reason (empty when the question was cancelled)
};

struct ResultadoSuprimento {
    QString dsLancamento;
    qint64 cdMovCaixa = 0;
};

// One transaction: the launch and the till row (the domain's store), the safe's row and the
// event log (option "8"). The launch number is taken inside it, under its lock; the operator's
// turn is read first and held in the login state while the save runs, then the user's own turn is
// put back whatever happens. Any failure rolls everything back and throws.
ResultadoSuprimento GravaSuprimentoSangria(const QSqlDatabase& db, const PedidoSuprimento& pedido);

// The withdrawal slip of the narrow printer (39 columns), as TextoSuprimentoSangria builds it.
QString TextoSlipSangria(const PedidoSuprimento& pedido);

// What a save prints after its commit. The program prints through the counter printer and the
// report engine; tests replace it. A failure is thrown and shown by the page: the rows stay.
class TSaidasCofre {
public:
    virtual ~TSaidasCofre() = default;
    virtual void imprimeBalcao(const QString& texto);
    // Previews the reason report "Suprimentos e/ou Sangrias" to be signed (modal).
    virtual void visualizaMotivo(const PedidoSuprimento& pedido, QWidget* pai);

    static TSaidasCofre& atual();
    // Replaces the outputs (tests); answers the previous ones.
    static std::unique_ptr<TSaidasCofre> troca(std::unique_ptr<TSaidasCofre> nova);
};

// The withdrawal's printer question, titled "Confirmação".
QString PerguntaImpressora(); // "Clique Sim para imprimir em impressora Não Fiscal e Não para impressora comum."

// After the commit: a supply previews the reason report when a reason was typed; a withdrawal
// follows the answer to the printer question (Yes: the slip, No: the report, Cancel: nothing).
// Answers the failure's message, empty when all went well: the rows are committed and stay.
QString SaidaAposGravacao(const PedidoSuprimento& pedido, zv::Mensagens::Botao resposta, QWidget* pai);

// An entry made in the safe itself, with the bank movement that goes with it when bank control is
// on and an account was chosen (`nrConta` not empty).
struct PedidoLancamentoCofre {
    bool credito = true;
    bool cheque = false;
    QString historico;
    zv::Currency valor;
    QDate data;
    QString nrConta;
};
// The event text of a safe entry by type and means.
QString TextoEventoCofre(bool credito, bool cheque);
// One transaction: the safe's row, the bank movement (through the movements' store, its receipt
// number left empty: no settlement owns it) and the event log. Answers the safe row's key.
qint64 GravaLancamentoCofre(const QSqlDatabase& db, const PedidoLancamentoCofre& pedido);

} // namespace zv::caixa
