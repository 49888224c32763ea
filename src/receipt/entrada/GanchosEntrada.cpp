#include "receipt/entrada/GanchosEntrada.h"

#include "platform/ui/Mensagens.h"

namespace zv::recebimento::GanchosEntrada {

namespace {

struct GanchosDaEntrada {
    FormFrete frete;
    DialogoLotes lotes;
    DialogoCredito credito;
    Impressao conferencia, devolucao;
    BotaoXml xml;
};

GanchosDaEntrada& ganchos()
{
    static GanchosDaEntrada g;
    return g;
}

} // namespace

void defineFormFrete(FormFrete f) { ganchos().frete = std::move(f); }
void defineDialogoLotes(DialogoLotes f) { ganchos().lotes = std::move(f); }
void defineDialogoCredito(DialogoCredito f) { ganchos().credito = std::move(f); }
void defineImprimeConferencia(Impressao f) { ganchos().conferencia = std::move(f); }
void defineImprimeDevolucao(Impressao f) { ganchos().devolucao = std::move(f); }
void defineBotaoXml(BotaoXml f) { ganchos().xml = std::move(f); }

const FormFrete& formFrete() { return ganchos().frete; }
const DialogoLotes& dialogoLotes() { return ganchos().lotes; }
const DialogoCredito& dialogoCredito() { return ganchos().credito; }
const Impressao& imprimeConferencia() { return ganchos().conferencia; }
const Impressao& imprimeDevolucao() { return ganchos().devolucao; }
const BotaoXml& botaoXml() { return ganchos().xml; }

void naoDisponivel(const QString& funcao)
{
    zv::mensagens().informa(funcao + QStringLiteral(": função não disponível nesta instalação."));
}

} // namespace zv::recebimento::GanchosEntrada
