/*
 * Drives the two print forms of a renegotiation: the letter form receives its title, its rows, the
 * closing lines and the contact before it is previewed or printed, and the duplicates go out one
 * at a time.
 */
#include "receivables/renegociacao/ImpressaoRenegociacao.h"

#include "receivables/renegociacao/RelReformulacao2.h"

namespace zv::receber {

QString tituloCarta(const QString& cdPessoa, const QString& nmPessoa)
{
    return QStringLiteral("A (o)  ") + cdPessoa + QStringLiteral(" - ") + nmPessoa;
}

bool imprimeCarta(const QSqlDatabase& db, const CartaParaImprimir& carta, bool previa, QWidget* pai)
{
    TFrmRelReformulacao2 f(pai);
    f.QRLabel1->texto = carta.titulo;
    f.abreCarta(db, carta.nrCarta);
    f.adicionaLinhas(carta.linhas);
    f.mostraContato(carta.contato);
    if (previa)
        return f.Preview();
    f.Print();
    return true;
}

void imprimeDuplicatas(const QSqlDatabase& db, const QList<DadosDuplicata>& duplicatas, QWidget* pai)
{
    for (const DadosDuplicata& d : duplicatas) {
        // A new form for each duplicate, so nothing filled in for one carries over to the next.
        TFrmRelDupliReformula f(pai);
        f.preenche(db, d);
        f.Print();
    }
}

} // namespace zv::receber
