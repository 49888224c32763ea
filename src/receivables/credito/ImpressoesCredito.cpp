/*
 * Prints a customer's receipt for open instalments. The rows come from consultaReciboCliente, are
 * read whole into a Dados, summed, and only then handed to the receipt form, so that the total,
 * the amount in words and the printed lines come from the same reading. With no rows the user is
 * told and false is answered before the form is built.
 */
#include "receivables/credito/ImpressoesCredito.h"

#include "frame/forms/TelaMdi.h"
#include "frame/session/EstadoLogin.h"
#include "frame/util/FuncoesNumero.h"
#include "platform/db/Consulta.h"
#include "platform/db/Relogio.h"
#include "platform/ui/Mensagens.h"
#include "receivables/credito/ConsultaCredito.h"
#include "receivables/recibos/RelRecibo2.h"

namespace zv::receber {

namespace {

void semDadosCredito()
{
    zv::mensagens().informa(QStringLiteral("Não existem dados para o relatório!"));
}

} // namespace

bool imprimeReciboParcelas(QWidget* pai, int cliente, const QString& nome, const QStringList& documentos)
{
    const auto q = consultaReciboCliente(cliente, documentos).cria(TTelaMdi::db());
    q->executa();
    zv::rel::Dados itens = zv::rel::Dados::deConsulta(*q);
    if (itens.vazio()) {
        semDadosCredito();
        return false;
    }
    // Summed before the rows are moved into the form below; after that move itens can no longer be
    // relied on.
    zv::Currency soma;
    for (int i = 0; i < itens.quantidade(); ++i)
        soma += zv::Currency::deVariant(itens.valor(i, QStringLiteral("vlPagamento")));
    TFrmRel_Recibo2 rel(pai);
    rel.QRLblNr->visivel = false;
    rel.QrlRestante->visivel = false;
    rel.QRLabel13->texto = EstadoLogin().dsCidade;
    rel.QRlblData->texto = zv::db::Relogio::agoraEstacao().date().toString(QStringLiteral("dd/MM/yyyy"));
    // This text serves only to measure the amount's length; the printed figure is formatted
    // separately.
    const QString valor = soma.formata(2, false);
    rel.QRLblValor->texto = soma.formata();
    // The amount in words, for amounts whose text fits the twelve characters of the words' field.
    if (valor.size() >= 3 && valor.size() <= 12)
        rel.QREExtenso->texto = ValorPorExtenso(soma);
    rel.QRETexto->texto = QStringLiteral("Recebi(emos) de(a) ") + nome + QLatin1Char(' ') +
                          QStringLiteral("a importância líquida acima discriminada. Correpondente à Recebimento,  ") +
                          QStringLiteral("de Título(s), para clareza firmo o presente.                            ");
    rel.QRLblEndAssinante->visivel = false;
    rel.defineItens(std::move(itens));
    rel.Preview();
    return true;
}

} // namespace zv::receber
