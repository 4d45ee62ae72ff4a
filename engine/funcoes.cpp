#include "engine/funcoes.h"

#include "host/ensino_error.h"
#include "host/inteiro_texto.h"
#include "host/tdm.h"

#include <QDate>

#include <charconv>
#include <cmath>
#include <string>
#include <string_view>

double ArredondaValor(int n, double x) {
    if (!std::isfinite(x) || n < 0)
        return x;
    // 18 significant digits: one before the point and seventeen after, in scientific form.
    // to_chars and from_chars ignore every locale, so a decimal comma can never creep in.
    char texto[64];
    const auto escrito =
        std::to_chars(texto, texto + sizeof texto, std::fabs(x), std::chars_format::scientific, 17);
    const std::string_view cientifico(texto, static_cast<size_t>(escrito.ptr - texto));
    const size_t posE = cientifico.find('e');
    int expoente = 0;
    std::from_chars(cientifico.data() + posE + 1 + (cientifico[posE + 1] == '+' ? 1 : 0),
                    cientifico.data() + cientifico.size(), expoente);
    std::string digitos;
    for (const char c : cientifico.substr(0, posE)) {
        if (c >= '0' && c <= '9')
            digitos += c;
    }
    // digitos holds d0 d1 ... d17 with the value d0.d1d2... x 10^expoente. The digit at
    // decimal place n+1 decides the rounding.
    const int inteiros = expoente + 1; // digits before the decimal point
    const int manter = inteiros + n;   // digits kept
    if (manter >= static_cast<int>(digitos.size()))
        return x; // already exact at n decimals
    std::string mantidos;
    bool sobe = false;
    if (manter < 0) {
        mantidos = "0";
    } else {
        mantidos = digitos.substr(0, static_cast<size_t>(manter));
        sobe = digitos[static_cast<size_t>(manter)] >= '5';
        if (mantidos.empty())
            mantidos = "0";
    }
    if (sobe) {
        int i = static_cast<int>(mantidos.size()) - 1;
        while (i >= 0 && mantidos[static_cast<size_t>(i)] == '9') {
            mantidos[static_cast<size_t>(i)] = '0';
            --i;
        }
        if (i >= 0)
            ++mantidos[static_cast<size_t>(i)];
        else
            mantidos.insert(mantidos.begin(), '1');
    }
    // mantidos is the rounded magnitude times 10^n.
    const std::string textoFinal = mantidos + "e-" + std::to_string(n);
    double resultado = 0;
    std::from_chars(textoFinal.data(), textoFinal.data() + textoFinal.size(), resultado);
    if (resultado == 0)
        return 0.0; // never a negative zero, which would print as "-0,00"
    return x < 0 ? -resultado : resultado;
}

int UltimoDiaDoMes(int mes, int ano) {
    return QDate(ano, mes, 1).daysInMonth();
}

bool UsaCodificacao2018(const QString &ano) {
    return InteiroDoTexto(ano) > 2017;
}

bool UsaCodificacao2018() {
    if (!dm)
        throw EnsinoError(QStringLiteral("O módulo de dados não foi criado."));
    return UsaCodificacao2018(dm->cliente(QStringLiteral("MEXER")));
}
