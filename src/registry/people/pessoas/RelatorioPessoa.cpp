#include "pessoas/RelatorioPessoa.h"

namespace zv::cadastros {

using namespace zv::rel;
using zv::cadastros::ColunaImpressa;
using zv::cadastros::colunasLadoALado;

void colunasLadoALado(Banda& cabecalho, Banda& detalhe, std::span<const ColunaImpressa> colunas, double espaco)
{
    double x = 0;
    for (const ColunaImpressa& c : colunas) {
        const QString nome = QString::fromLatin1(c.nome);
        Elemento& titulo = cabecalho.texto(x, 1, c.largura, 5, QString::fromUtf8(c.titulo)).negrito();
        titulo.chamado(QStringLiteral("QRLbl") + nome);
        Elemento& valor = detalhe.campo(x, 0, c.largura, 5, QString::fromUtf8(c.campo)).chamado(QStringLiteral("QRDB") + nome);
        if (nome == QLatin1String("Codigo")) {
            titulo.aDireita();
            valor.aDireita();
        }
        x += c.largura + espaco;
    }
}

void totalListados(Banda& resumo)
{
    resumo.texto(0, 2, 22, 5, QStringLiteral("Listados ->")).negrito().chamado(QStringLiteral("QRLblListados"));
    resumo.total(23, 2, 20, 5, Agregado::Contagem, QString()).chamado(QStringLiteral("QRExprListados"));
}

} // namespace zv::cadastros
