#include "receipt/entrada/TelaEntrada.h"

#include "frame/data/Conexoes.h"
#include "frame/forms/CampoNumero.h"
#include "frame/session/EstadoLogin.h"
#include "platform/core/Currency.h"

#include <QLineEdit>

namespace zv::recebimento {

TTelaEntrada::TTelaEntrada(QWidget* parent) : TFrmMdMovimento(parent), m_lotes(ConexaoAtual()) {}

bool TTelaEntrada::loteHabilitado() const { return EstadoLogin().habilitaLoteValidade; }

double TTelaEntrada::acrescimoFaturas() const
{
    // Read by the one reader of typed numbers (its box's rule): a malformed text is refused, never 0.
    return edtAcrescimo && !edtAcrescimo->isHidden() ? numeroDoCampo(edtAcrescimo) : 0;
}

bool TTelaEntrada::lancamentoEmAndamento() const
{
    return !listaItens.isEmpty() || !EdtLancto->text().trimmed().isEmpty();
}

} // namespace zv::recebimento

#include "receipt/entrada/PaginaEntrada.h"

namespace zv::recebimento {

PaginaEntrada::PaginaEntrada(TTelaEntrada& tela, const char* nome) : QObject(&tela), t(tela)
{
    setObjectName(QString::fromLatin1(nome));
}

} // namespace zv::recebimento
