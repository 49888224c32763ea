#pragma once
#include "purchasing/cotacao/ResultadoCotacao.h"
#include "purchasing/cotacao/paginas/PaginaCotacao.h"

#include <QList>

class QTableWidget;

namespace zv::compras {

// A result page (lowest, second or third offer per product): its read-only grid.
class PaginaResultado : public PaginaCotacao {
public:
    // `grade`: the screen's pointer the page's grid goes to, named `nomeGrade`.
    PaginaResultado(TelaCotacao& tela, QWidget* pai, QTableWidget*& grade, const char* nomeGrade)
        : PaginaCotacao(tela, pai, nullptr)
        , m_grade(grade)
        , m_nomeGrade(nomeGrade)
    {
    }
    void monta() override;
    // The page's lines into its grid (a supplier's columns stay blank where no one offered).
    void mostra(const QList<TLinhaResultado>& linhas);

private:
    QTableWidget*& m_grade;
    const char* m_nomeGrade;
};

} // namespace zv::compras
