/*
 * Stateless checks that return silently when the value is acceptable and throw Erro at the first
 * rule broken, so a caller can run them one after another before writing.
 */
#include "platform/core/LimiteDinheiro.h"

#include "platform/core/Erro.h"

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

void exigeSoma(Currency declarado, Currency partes, const QString& doDeclarado, const QString& dasPartes)
{
    // Rounding both sides first lets parts of 10,001 match a declared 10,00.
    if (Currency::arredondaCasas(declarado, 2) != Currency::arredondaCasas(partes, 2))
        throw Erro(QStringLiteral("%1 (R$ %2) não confere com %3 (R$ %4). Nada foi gravado.")
                       .arg(dasPartes, partes.formata(2), doDeclarado, declarado.formata(2)));
}

void exigeTexto(const QString& texto, int largura, const QString& campo)
{
    // QString::size() would count a character outside the basic plane, such as an emoji, as two;
    // UCS-4 counts it as one.
    const qsizetype n = texto.toUcs4().size();
    if (n > largura)
        throw Erro(QStringLiteral("O texto de \"%1\" tem %2 caracteres; o máximo é %3.").arg(campo).arg(n).arg(largura));
}

} // namespace zv
