/*
 * Stateless checks that return silently when a value is acceptable and otherwise refuse it with a
 * message holding the field's name and the offending value. Money is compared exactly in Currency,
 * and texts are counted in characters, not in QString units.
 */
#include "platform/core/ConfereDocumento.h"

#include "platform/core/Erro.h"
#include "platform/core/LimiteNumero.h"

namespace zv {

void exigeDinheiro(Currency valor, const QString& campo, Sinal sinal)
{
    const Currency limite = Currency::deInteiro(LimiteDinheiroReais);
    if (valor >= limite || valor <= -limite)
        throw Erro(QStringLiteral("O valor de \"%1\" (%2) ultrapassa o limite de %3.")
                       .arg(campo, valor.formata(2), (limite - Currency::deTexto(QStringLiteral("0,01"))).formata(2)));
    if (sinal == Sinal::Positivo && valor <= Currency())
        throw Erro(QStringLiteral("O valor de \"%1\" deve ser maior que zero (%2).").arg(campo, valor.formata(2)));
    if (sinal == Sinal::NaoNegativo && valor < Currency())
        throw Erro(QStringLiteral("O valor de \"%1\" não pode ser negativo (%2).").arg(campo, valor.formata(2)));
}

void exigeSoma(Currency soma, Currency esperado, const QString& campoSoma, const QString& campoEsperado,
               Currency tolerancia)
{
    // The smaller is taken from the larger, so the sign never matters: with MeioCentavo, 10,0049
    // against 10,00 passes and 10,0050 is refused.
    const Currency diferenca = soma > esperado ? soma - esperado : esperado - soma;
    if (diferenca <= tolerancia)
        return;
    // Two decimals as the screens show money; four when two would show the same text.
    const int casas = soma.formata(2) == esperado.formata(2) ? 4 : 2;
    throw Erro(QStringLiteral("A soma de \"%1\" (%2) difere de \"%3\" (%4).")
                   .arg(campoSoma, soma.formata(casas), campoEsperado, esperado.formata(casas)));
}

// Checks the sign only; LimiteDinheiroReais is not applied here.
void exigeNaoNegativo(Currency valor, const QString& campo)
{
    if (valor < Currency())
        recusaFaixa(campo, valor.paraDouble(), 0, LimiteValor);
}

void exigePositivo(double valor, const QString& campo)
{
    exigeNumero(valor, campo);
    if (!(valor > 0))
        throw Erro(QStringLiteral("O valor de \"%1\" (%2) deve ser maior que zero.").arg(campo, textoNumero(valor)));
}

void exigeTexto(const QString& texto, const QString& campo, int maximo)
{
    // size() counts UTF-16 units, never fewer than the characters, so a text that fits here needs
    // no conversion. Three characters outside the basic plane take six units, yet pass a maximum
    // of 3 below.
    if (texto.size() <= maximo)
        return;
    const qsizetype caracteres = QStringView(texto).toUcs4().size();
    if (caracteres > maximo)
        throw Erro(QStringLiteral("O texto de \"%1\" tem %2 caracteres; o máximo é %3.").arg(campo).arg(caracteres).arg(maximo));
}

} // namespace zv
