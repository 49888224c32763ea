#pragma once
#include "people/fornecedores/GravacaoFornecedor.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <optional>
#include <span>

// The supplier evaluation without widgets: the criteria with their maxima, the totals and
// classifications, the check and the write of the points, and the points as stored.
namespace zv::cadastros::fornecedores {

// The points of both pages, as numbers.
struct TPontosAvaliacao {
    // "Avaliação Fornecedor": maxima 5, 10, 15, 20, 25 (total 75).
    double atendimento = 0;     // nrAtendimento
    double comprometimento = 0; // nrCompetitividade
    double pontualidade = 0;    // nrPontualidade
    double naoConformidade = 0; // nrConformidade
    double qualidade = 0;       // nrQualidade
    // "Avaliação Prestadores": maxima 5, 15, 25 (total 45).
    double atendPrestador = 0; // nrAtend
    double pontPrestador = 0;  // nrPont
    double qualPrestador = 0;  // nrQual

    double totalFornecedor() const;
    double totalPrestador() const;
};

// Classification code (1 to 4) of a supplier total (75 / 50 / 30) and of a provider total (40 / 25 / 15).
int classificacaoFornecedor(double total);
int classificacaoPrestador(double total);

// The first points value above its field's maximum refuses (Aviso "Ultrapassou a faixa de
// pontuação. Tente novamente", the field's objectName); none: Ok.
TRespostaFornecedor verificaPontos(const TPontosAvaliacao& pontos);

// Writes the points and the supplier classification (code into both nrClassificacao and
// dsClassificacao) into the person's row in one transaction, after verificaPontos. `novo`: the
// screen is in state Novo ("Dados Salvos!" / "Não foi possivel Salvar os dados!"), else the
// change ("Alteração ok!" / "Não foi possivel Alterar os dados!", also marking the five criteria
// as applying). With the points as the pages loaded them (`carregados`) the rating is saved as one
// whole: nothing is written when the user changed no point, and a supplier deleted, or any point
// another station changed since the load, raises zv::db::CopiaVencida naming `registro`, nothing
// written.
TRespostaFornecedor gravaAvaliacao(int cdPessoa, const TPontosAvaliacao& pontos, bool novo,
                                   const std::optional<TPontosAvaliacao>& carregados = std::nullopt,
                                   const QString& registro = {});

// One criterion: its points field's name, the check-box caption, what it measures, its maximum
// and where it lives in TPontosAvaliacao.
struct TQuesito {
    const char* campo;
    const char* nome;
    const char* mede;
    double maximo;
    double TPontosAvaliacao::*pontos;
};
// The supplier page's five criteria, then the provider page's three (the order of the fields).
std::span<const TQuesito> quesitos();
// The warning of points above criterion `indice`'s maximum (the quality's ends with "!").
QString faixaExcedida(int indice);

// A supplier's evaluation as stored: its name and the eight points in the criteria's order (null:
// none given); empty when there is no such person.
struct TAvaliacaoGravada {
    QString nome;
    QList<QVariant> pontos;
};
TAvaliacaoGravada avaliacaoGravada(int cdPessoa);

} // namespace zv::cadastros::fornecedores
