#pragma once
#include "frame/forms/MdRel.h"

// The prints of the doctor and patient registry and of the agreement registry, in landscape with
// the standard header. The caller prepares and executes ADOQryRelDados with its list's statement
// and bound values, so the print lists exactly the rows of the list, in its order, then previews.
//  - Medicos, "Consulta Médicos": two lines per person (code, name, CRM, street, city, state; then
//    birth date, CPF, every phone joined by " * " and district). Columns of consultaMedicos.
//  - Convenios, "Consulta Convênios": code and name (columns Código and Convênio).
// Both close with "Listados ->" and the number of rows.
class TFrmRelMedico : public TFrmMdRel {
    Q_OBJECT
public:
    enum Tipo { Medicos, Convenios };
    explicit TFrmRelMedico(Tipo tipo, QWidget* parent = nullptr);

    // The phones of a person as printed: the numbers in the order registered, joined by " * ".
    QString telefones(const QVariant& cdPessoa) const;

private:
    void montaMedicos(double largura);
    void montaConvenios(double largura);
};
