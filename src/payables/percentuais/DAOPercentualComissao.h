#pragma once
#include "platform/core/Currency.h"
#include "platform/db/CopiaRegistro.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

namespace zv::db {
class Consulta;
}

namespace zv::pagar {

// One commission rule: a sale whose discount percentage lies in [descontoInicial, descontoFinal]
// earns the commission percentage `comissao`. The three are percentages kept with four decimals.
struct TRegraComissao {
    int codigo = 0;
    zv::Currency descontoInicial;
    zv::Currency descontoFinal;
    zv::Currency comissao;
};

// The only writer and reader of PercentualComissao.
class TDAOPercentualComissao {
public:
    // Filter fields of the rule list, in the order of the screen's filter box.
    enum CampoFiltro { FiltroCodigo = 0, FiltroDescontoInicial, FiltroDescontoFinal, FiltroComissao };

    // Prepares the rule list (codigo, descontoInicial, descontoFinal, comissao ordered by comissao):
    // with a non-empty filter text, the chosen column equals the text (a code that is not a whole
    // number gives -1, a value that is not a number 0).
    static void preparaLista(zv::db::Consulta& consulta, int campoFiltro, const QString& texto);

    // Every rule, in key order.
    static QList<TRegraComissao> regras(const QSqlDatabase& db);

    // The first other rule (code <> `ignorar`; -1 leaves none out) whose range meets [a, b]: its
    // bound holds a or b, or it lies strictly inside [a, b]. -1 when none conflicts.
    static int procuraConflito(const QSqlDatabase& db, int ignorar, zv::Currency a, zv::Currency b);

    // What a write did: the rule's key, or the rule its range meets (and nothing written).
    struct Resultado {
        int codigo = 0;     // the rule written (new key on insert)
        int conflito = -1;  // the conflicting rule's code; nothing written when not -1
    };
    // Inserts a new rule unless its range meets another's. The check and the write share one
    // transaction that first takes the rules' lock (zv::db::travaAteOFim), so a second workstation
    // adding or changing a rule at the same moment waits, then sees this one and is refused.
    static Resultado inclui(const QSqlDatabase& db, const TRegraComissao& regra);
    // The columns of a rule as its writes bind them.
    static zv::db::Colunas colunas(const TRegraComissao& regra);
    // How a refusal names a rule: "a regra de comissão 3".
    static QString registro(int codigo);
    // Changes the rule `regra.codigo`, loaded earlier (`carregada`: as listed and as shown): only the
    // values the user changed are written, unless the range they make with the stored ones meets
    // another rule's, under the same lock. Refused (zv::db::CopiaVencida) when the rule went or
    // another station changed one of those values since.
    static Resultado altera(const QSqlDatabase& db, const zv::db::CopiaCarregada& carregada, const TRegraComissao& regra);
    // Deletes the rule; false when it no longer exists.
    static bool exclui(const QSqlDatabase& db, int codigo);
};

// The commission percentage of a discount percentage: the first rule (in the given order) whose
// closed range holds it; 0 when none does.
zv::Currency comissaoDoDesconto(const QList<TRegraComissao>& regras, double desconto);

} // namespace zv::pagar
